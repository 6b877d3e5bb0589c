// Engine layer: ALandscapeProxy, the base of landscape actors.
// [x] the height map (a PNG content asset, "/Game/Landscapes/Hills" for Content/Landscapes/Hills.png) read into
//     the collision component that is the actor's root; the actor's location and scale place it (the engine's
//     convention: local height (h - 32768) / 128, columns along X, rows along Y, one unit between samples)
// [ ] landscape components, materials and layers, editing, streaming proxies
#pragma once

#include "GameFramework/Actor.h"
#include "LandscapeHeightfieldCollisionComponent.h"

class ALandscapeProxy : public AActor
{
    GENERATED_BODY()
public:
    explicit ALandscapeProxy(const FObjectInitializer& ObjectInitializer);

    /** The height map's content path; a map sets it, OnConstruction reads it. */
    FString HeightMap;

    /** Sets HeightMap and reads it now; false after a warning when it names no readable PNG. */
    bool SetHeightMap(const FString& InHeightMap);
    ULandscapeHeightfieldCollisionComponent* GetCollisionComponent() const { return CollisionComponent; }

    /** Reads HeightMap when it is set and not read yet. */
    void OnConstruction(const FTransform& Transform) override;

private:
    bool LoadHeightMap();

    ULandscapeHeightfieldCollisionComponent* CollisionComponent = nullptr;
    FString LoadedHeightMap;
};
