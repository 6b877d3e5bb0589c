/*
 * Builds the scenes of the game-framework tests. SetUp starts play before a test body runs, so
 * whatever the spawn helpers create joins a world that is already in play. The helpers put ground,
 * boxes, pawns and controllers into the shared World, and Tick then advances that world in fixed
 * steps.
 */
#include "GameFrameworkFixture.h"

#include "Components/CapsuleComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "GameFramework/PlayerController.h"
#include "Landscape.h"

namespace
{
/** 41 x 41 samples, 100 units apart. */
constexpr int GroundSamples = 41;
// 41 samples leave 40 gaps, so at 100 units a gap the ground runs from -2000 to 2000.
const FTransform GroundPlacement(FRotator::ZeroRotator, FVector(-2000, -2000, 0), FVector(100, 100, 100));
} // namespace

void FGameFrameworkTest::SetUp()
{
    FWorldTest::SetUp();
    World->BeginPlay();
}

ALandscape* FGameFrameworkTest::SpawnFlatGround()
{
    // Sample 32768 is height 0.
    WriteFlatHeightMap("Content/Landscapes/Flat.png", GroundSamples, GroundSamples, 32768);
    return SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
}

ALandscape* FGameFrameworkTest::SpawnLandscape(const TCHAR* HeightMap)
{
    auto* Landscape = World->SpawnActor<ALandscape>(ALandscape::StaticClass(), GroundPlacement);
    EXPECT_TRUE(Landscape->SetHeightMap(HeightMap));
    return Landscape;
}

// Size divided by the crate's 100 units is the scale: a Size of (200, 100, 50) gives (2, 1, 0.5).
AStaticMeshActor* FGameFrameworkTest::SpawnBox(const FVector& Base, const FVector& Size)
{
    // The crate is 100 x 100 x 100, standing on its origin.
    auto* Box = World->SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(),
                                                    FTransform(FRotator::ZeroRotator, Base, Size / 100.f));
    Box->GetStaticMeshComponent()->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Crate.Crate")));
    return Box;
}

ATestCharacter* FGameFrameworkTest::SpawnCharacter(const FVector& Feet, const FRotator& Rotation)
{
    // Read from the class defaults because no character exists yet. The actor's origin is the
    // capsule's centre, hence the lift by half its height.
    const float HalfHeight = GetDefault<ATestCharacter>()->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight();
    return World->SpawnActor<ATestCharacter>(Feet + FVector(0, 0, HalfHeight), Rotation);
}

APlayerController* FGameFrameworkTest::SpawnPlayerFor(APawn* Pawn)
{
    auto* Player = World->SpawnActor<APlayerController>();
    Player->Possess(Pawn);
    return Player;
}

ATestAIController* FGameFrameworkTest::SpawnAIFor(APawn* Pawn)
{
    auto* AI = World->SpawnActor<ATestAIController>();
    AI->Possess(Pawn);
    return AI;
}

void FGameFrameworkTest::Tick(int32 Frames)
{
    for (int32 I = 0; I < Frames; ++I)
    {
        World->Tick(LEVELTICK_All, FrameTime);
    }
}
