// Engine layer: AInfo, the base of actors that hold information rather than appear in the world.
// [x] the base of AGameModeBase
// [ ] the editor's sprite, world settings and other info actors
#pragma once

#include "GameFramework/Actor.h"

class AInfo : public AActor
{
    GENERATED_BODY()
public:
    AInfo();
    explicit AInfo(const FObjectInitializer& ObjectInitializer);
};
