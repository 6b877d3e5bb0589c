// Engine layer: APlayerStart, where a game mode starts a player; maps place it with Class=PlayerStart.
// [x] a capsule root "CollisionCapsule" (40 x 92), PlayerStartTag (what FindPlayerStart's IncomingName matches)
// [ ] the editor's sprite and arrow, navigation, occupancy checks
#pragma once

#include "GameFramework/Actor.h"

class UCapsuleComponent;

class APlayerStart : public AActor
{
    GENERATED_BODY()
public:
    explicit APlayerStart(const FObjectInitializer& ObjectInitializer);

    FName PlayerStartTag;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

private:
    UCapsuleComponent* CapsuleComponent = nullptr;
};
