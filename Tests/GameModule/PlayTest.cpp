// A short play on the flat landscape, driven through the player's keys as the project maps them.
#include "Camera/CameraComponent.h"
#include "Engine/World.h"
#include "FenwoldCharacter.h"
#include "FenwoldGameMode.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameTestProject.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr float FrameSeconds = 1.f / 60.f;

class PlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World = GameTest::OpenFlatMap();
        ASSERT_NE(World, nullptr);
        ASSERT_TRUE(World->SetGameMode(AFenwoldGameMode::StaticClass()));
        World->BeginPlay();
        Player = World->SpawnPlayActor();
        ASSERT_NE(Player, nullptr);
        Character = Cast<AFenwoldCharacter>(Player->GetPawn());
        ASSERT_NE(Character, nullptr);
    }
    void TearDown() override
    {
        if (World)
        {
            World->DestroyWorld();
        }
    }

    /** Ticks Frames frames; MaxZ keeps the highest point reached. */
    void Run(int Frames)
    {
        for (int I = 0; I < Frames; ++I)
        {
            World->Tick(LEVELTICK_All, FrameSeconds);
            MaxZ = std::max(MaxZ, Character->GetActorLocation().Z);
        }
    }
    void Hold(FKey Key, int Frames)
    {
        Player->InputKey(Key, IE_Pressed, 1.f, false);
        Run(Frames);
        Player->InputKey(Key, IE_Released, 0.f, false);
    }

    UWorld* World = nullptr;
    APlayerController* Player = nullptr;
    AFenwoldCharacter* Character = nullptr;
    float MaxZ = -1e9f;
};
} // namespace

TEST_F(PlayTest, TheCharacterWalksTurnsAndJumpsOnTheLandscape)
{
    // Settle onto the ground: the capsule's bottom on Z = 0.
    Run(30);
    EXPECT_NEAR(Character->GetActorLocation().Z, 96.f, 1.f);
    EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
    const FVector Start = Character->GetActorLocation();

    Hold(EKeys::W, 60);
    const FVector AfterForward = Character->GetActorLocation();
    EXPECT_GT(AfterForward.X - Start.X, 300.f);
    EXPECT_NEAR(AfterForward.Y, Start.Y, 1.f);

    // The mouse turns the view a quarter to the left; the character turns toward where it is sent.
    for (int I = 0; I < 18; ++I)
    {
        Player->InputAxis(EKeys::MouseX, 2.f, FrameSeconds, 1, false);
        Run(1);
    }
    EXPECT_NEAR(Player->GetControlRotation().Yaw, 90.f, 1e-3f);
    Run(30);
    Hold(EKeys::W, 60);
    const FVector AfterTurn = Character->GetActorLocation();
    EXPECT_GT(AfterTurn.Y - AfterForward.Y, 300.f);
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.f, 1.f);

    // A jump rises to about JumpZVelocity^2 / 2g above the ground, then lands.
    MaxZ = Character->GetActorLocation().Z;
    Hold(EKeys::SpaceBar, 1);
    Run(120);
    EXPECT_NEAR(MaxZ - 96.f, 600.f * 600.f / (2.f * 980.f), 15.f);
    EXPECT_NEAR(Character->GetActorLocation().Z, 96.f, 1.f);
    EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());

    // A touch jumps too.
    MaxZ = Character->GetActorLocation().Z;
    Player->InputTouch(0, ETouchType::Began, FVector2D(100.f, 100.f));
    Run(1);
    Player->InputTouch(0, ETouchType::Ended, FVector2D(100.f, 100.f));
    Run(120);
    EXPECT_GT(MaxZ - 96.f, 150.f);
}

TEST_F(PlayTest, TheCameraSitsAtTheBoomsEndBehindTheCharacter)
{
    Run(30);
    const FVector Location = Character->GetActorLocation();
    const FVector Camera = Character->GetFollowCamera()->GetComponentLocation();
    // Yaw 0: the boom points back along -X.
    EXPECT_NEAR(Camera.X, Location.X - 300.f, 1.f);
    EXPECT_NEAR(Camera.Y, Location.Y, 1.f);
    EXPECT_NEAR(Camera.Z, Location.Z, 1.f);
}
