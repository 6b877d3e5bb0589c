// Engine layer: ULevel, a world's collection of actors.
// [x] the actors in spawn order (a destroyed actor leaves a null entry), the owning world
// [ ] streaming, world settings, BSP, navigation
#pragma once

#include "UObject/Object.h"

class AActor;

class ULevel : public UObject
{
    GENERATED_BODY()
public:
    /** Every actor spawned into the level, in spawn order; DestroyActor nulls its entry. */
    TArray<AActor*> Actors;
    UWorld* OwningWorld = nullptr;

    UWorld* GetWorld() const override { return OwningWorld; }
};
