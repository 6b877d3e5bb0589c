// The grass content, a started engine and a game world with helpers to put terrain into it.
#pragma once

#include "TilloraTestFixture.h"

#include "Engine/World.h"

#include <cstdint>
#include <string>
#include <vector>

class AGrassBlade;
class ALandscape;
class AStaticMeshActor;
class UGrassRendering;
class UHierarchicalInstancedStaticMeshComponent;

class FGrassWorldTest : public FTilloraTest
{
protected:
    void SetUp() override;

    /** A landscape of 11 x 11 samples 100 units apart over (-500, -500) to (500, 500), every sample Level units high
     *  (a multiple of 100 / 128 is exact). */
    ALandscape* SpawnFlatLandscape(float Level, const TCHAR* Name = TEXT("Landscape_3"));
    /** A landscape over the same square rising 100 units per 100 along X from height 0 at x = -500. */
    ALandscape* SpawnRampLandscape();
    /** A box of the debug cube mesh, 100 units wide and Thickness high, with its top at TopZ. */
    AStaticMeshActor* SpawnBox(float X, float Y, float TopZ, const TArray<FName>& Tags = {},
                               const TCHAR* Name = nullptr, float Thickness = 100.0f);
    /** A grass actor spawned at the origin, with the probe length a request gives it. */
    AGrassBlade* SpawnGrassActor(int32 TraceLength = 1200);
    /** An 8-bit grey density image at Content/Textures/Name.png, row by row. */
    void WriteDensityImage(const std::string& Name, int Width, int Height,
                           const std::vector<std::uint8_t>& Pixels) const;
    /** A generator in the world. */
    UGrassRendering* NewGenerator() const;

    UWorld* World = nullptr;
};

using FComponent = UHierarchicalInstancedStaticMeshComponent;

/** A component of the grass actor by its property name. */
FComponent* GrassComponent(const AGrassBlade* Actor, const TCHAR* Member);

/** Every instance transform of a component. */
TArray<FTransform> InstancesOf(const FComponent* Component);

/** The yaw of a rotation in whole degrees, 0 to 359. */
int32 YawDegrees(const FQuat& Rotation);
