// Engine layer: ADefaultPawn, the engine's default pawn.
// [x] a sphere root "CollisionComponent0" of radius 35, eyes at its centre
// [ ] its floating movement, mesh and default input bindings
#pragma once

#include "GameFramework/Pawn.h"

class USphereComponent;

class ADefaultPawn : public APawn
{
    GENERATED_BODY()
public:
    explicit ADefaultPawn(const FObjectInitializer& ObjectInitializer);

    static FName CollisionComponentName;

    USphereComponent* GetCollisionComponent() const { return CollisionComponent; }

private:
    USphereComponent* CollisionComponent = nullptr;
};
