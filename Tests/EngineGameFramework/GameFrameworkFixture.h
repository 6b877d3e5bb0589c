// A started engine, a game world in play, and the pieces the game-framework tests build their scenes from.
#pragma once

#include "WorldFixture.h"

#include "GameFrameworkTestTypes.h"

class AStaticMeshActor;
class APlayerController;
class ALandscape;

class FGameFrameworkTest : public FWorldTest
{
protected:
    /** Frames of this length; every test of the suite runs at it. */
    static constexpr float FrameTime = 1.f / 60.f;

    void SetUp() override;

    /** Flat ground at height 0 from -2000 to 2000 in X and Y. */
    ALandscape* SpawnFlatGround();
    /** A landscape from a height map written by the test (100 units between samples, from -2000, -2000). */
    ALandscape* SpawnLandscape(const TCHAR* HeightMap);
    /** A box of Size, standing on the point Base. */
    AStaticMeshActor* SpawnBox(const FVector& Base, const FVector& Size);
    /** A test character standing with its capsule's bottom at Feet. */
    ATestCharacter* SpawnCharacter(const FVector& Feet, const FRotator& Rotation = FRotator::ZeroRotator);
    /** A player controller that possesses Pawn. */
    APlayerController* SpawnPlayerFor(APawn* Pawn);
    /** An AI controller that possesses Pawn. */
    ATestAIController* SpawnAIFor(APawn* Pawn);
    void Tick(int32 Frames = 1);
};
