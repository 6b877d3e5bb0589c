// Controllers taking pawns, the input each kind of controller receives, and a player's frame of input.
#include "GameFrameworkFixture.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"

// Gives each test a character standing on flat ground and possessed by nobody. Its yaw of 30 is
// not zero, so a controller that takes over the pawn's rotation can be told from one that keeps
// its own.
class Possession : public FGameFrameworkTest
{
protected:
    void SetUp() override
    {
        // Has to run first: it sets up the World that the spawns below use.
        FGameFrameworkTest::SetUp();
        SpawnFlatGround();
        Character = SpawnCharacter(FVector(0, 0, 0), FRotator(0, 30, 0));
    }

    ATestCharacter* Character = nullptr;
};

// Input adds up as direction times scale, neither normalised nor clamped: (1, 0, 0) * 0.5 + (0, 2,
// 0) * 1 = (0.5, 2, 0). The pawn and its movement component report the same pending vector.
TEST_F(Possession, MovementInputIsKeptForTheMovementComponentOrThePawnItself)
{
    Character->AddMovementInput(FVector(1, 0, 0), 0.5f);
    Character->AddMovementInput(FVector(0, 2, 0));
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector(0.5f, 2, 0));
    EXPECT_EQ(Character->GetCharacterMovement()->GetPendingInputVector(), FVector(0.5f, 2, 0));
    // Consuming returns the pending input, clears it and keeps it as the last input, so the same
    // input is not applied twice.
    EXPECT_EQ(Character->ConsumeMovementInputVector(), FVector(0.5f, 2, 0));
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
    EXPECT_EQ(Character->GetLastMovementInputVector(), FVector(0.5f, 2, 0));

    auto* Pawn = World->SpawnActor<ADefaultPawn>();
    // Without a movement component the pawn has to hold the input itself, which is the case tested
    // here.
    ASSERT_EQ(Pawn->GetMovementComponent(), nullptr);
    Pawn->AddMovementInput(FVector(0, 0, 1), 3.f);
    EXPECT_EQ(Pawn->ConsumeMovementInputVector(), FVector(0, 0, 3));

    // A controller that ignores move input keeps the pawn's input as it is, unless the input is forced.
    SpawnAIFor(Character)->SetIgnoreMoveInput(true);
    Character->AddMovementInput(FVector(1, 0, 0));
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
    // The third argument forces the input past the controller's ignore setting.
    Character->AddMovementInput(FVector(1, 0, 0), 1.f, true);
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector(1, 0, 0));
}

TEST_F(Possession, LookInputReachesOnlyALocalPlayerController)
{
    auto Look = [this](float Val)
    {
        Character->AddControllerYawInput(Val);
        Character->AddControllerPitchInput(Val);
        Character->AddControllerRollInput(Val);
    };
    Look(2.f); // no controller: nothing to reach, nothing breaks

    ATestAIController* AI = SpawnAIFor(Character);
    Look(2.f);
    // The AI took yaw 30 from the pawn on possession; look input leaves it there.
    EXPECT_EQ(AI->GetControlRotation(), FRotator(0, 30, 0));

    // Possession by the player also takes the pawn away from the AI controller, as the next check
    // shows.
    APlayerController* Player = SpawnPlayerFor(Character);
    EXPECT_EQ(AI->GetPawn(), nullptr);
    Look(2.f);
    Look(0.f);
    // FRotator lists pitch, yaw and roll. Pitch input is scaled by -2.5, yaw by 2.5 and roll by 1,
    // so a look of 2 gives (-5, 5, 2), and the look of 0 adds nothing.
    EXPECT_EQ(Player->RotationInput, FRotator(2 * -2.5f, 2 * 2.5f, 2 * 1.f));

    Player->SetIgnoreLookInput(true);
    Look(2.f);
    EXPECT_EQ(Player->RotationInput, FRotator(-5, 5, 2));
    Player->SetIgnoreLookInput(false);
    Look(1.f);
    // No frame has run, so the earlier input is still waiting and the new one adds to it: -5 - 2.5
    // = -7.5, 5 + 2.5 = 7.5 and 2 + 1 = 3.
    EXPECT_EQ(Player->RotationInput, FRotator(-7.5f, 7.5f, 3));
}

TEST_F(Possession, APlayersPossessionSetsUpOneFreshInputComponentEachTime)
{
    APlayerController* Player = SpawnPlayerFor(Character);
    EXPECT_EQ(Character->GetController(), Player);
    EXPECT_EQ(Player->GetPawn(), Character);
    EXPECT_EQ(Player->GetCharacter(), Character);
    EXPECT_EQ(Player->GetPawn<ATestCharacter>(), Character);
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(0, 30, 0), 1e-3f));
    EXPECT_TRUE(Character->IsLocallyControlled());
    EXPECT_TRUE(Character->IsPlayerControlled());

    // Kept so that the component can be compared with its successor after the pawn is possessed
    // again.
    UInputComponent* First = Character->InputComponent;
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Character->SetupCalls, 1);
    EXPECT_EQ(Character->LastSetupComponent, First);
    EXPECT_EQ(First->GetOuter(), Character);
    EXPECT_TRUE(First->IsRegistered());
    // Two axes, "MoveForward" and "Turn", and one action, "Jump". Higher numbers would mean that
    // the bindings were made more than once.
    EXPECT_EQ(First->AxisBindings.Num(), 2);
    EXPECT_EQ(First->GetNumActionBindings(), 1);

    Player->UnPossess();
    EXPECT_EQ(Character->GetController(), nullptr);
    EXPECT_EQ(Player->GetPawn(), nullptr);
    EXPECT_EQ(Character->InputComponent, nullptr);
    // The released component is marked for destruction but not freed at once, so its state can
    // still be read through the old pointer.
    EXPECT_TRUE(First->IsPendingKill());
    EXPECT_FALSE(First->IsRegistered());

    Player->Possess(Character);
    ASSERT_NE(Character->InputComponent, nullptr);
    EXPECT_NE(Character->InputComponent, First);
    EXPECT_EQ(Character->SetupCalls, 2);

    // Another player takes the pawn over: the first lets go, the pawn's input is set up for the new one.
    APlayerController* Other = SpawnPlayerFor(Character);
    EXPECT_EQ(Player->GetPawn(), nullptr);
    EXPECT_EQ(Character->GetController(), Other);
    EXPECT_EQ(Character->SetupCalls, 3);
}

// The pawn counts as locally controlled under an AI too, so local control alone is not what calls
// for an input component; that takes a player's controller.
TEST_F(Possession, AnAIsPossessionSetsUpNoInput)
{
    ATestAIController* AI = SpawnAIFor(Character);
    EXPECT_EQ(Character->GetController(), AI);
    EXPECT_TRUE(Character->IsLocallyControlled());
    EXPECT_FALSE(Character->IsPlayerControlled());
    EXPECT_EQ(Character->InputComponent, nullptr);
    EXPECT_EQ(Character->SetupCalls, 0);
}

// The link has two ends, and destroying either actor must clear the pointer held by the other.
// When the controller goes, the pawn's input component goes too.
TEST_F(Possession, DestroyingThePawnOrTheControllerEndsThePossession)
{
    APlayerController* Player = SpawnPlayerFor(Character);
    Character->Destroy();
    EXPECT_EQ(Player->GetPawn(), nullptr);

    ATestCharacter* Second = SpawnCharacter(FVector(300, 0, 0));
    Player->Possess(Second);
    Player->Destroy();
    EXPECT_EQ(Second->GetController(), nullptr);
    EXPECT_EQ(Second->InputComponent, nullptr);
}

// Covers the order within one frame: key and mouse bindings run, the control rotation is updated,
// and then the pawn turns and moves. In any other order part of the result would appear only a
// frame later.
TEST_F(Possession, APlayersFrameRunsTheBindingsThenTurnsAndMovesThePawnInThatFrame)
{
    // The player controller comes after its pawn in the level: it still ticks first.
    APlayerController* Player = SpawnPlayerFor(Character);
    Player->PlayerInput->AxisMappings.Add({FName(TEXT("MoveForward")), EKeys::W, 1.f});
    Player->PlayerInput->AxisMappings.Add({FName(TEXT("Turn")), EKeys::MouseX, 1.f});
    ASSERT_TRUE(Player->InputKey(EKeys::W, IE_Pressed, 1.f, false));
    ASSERT_TRUE(Player->InputAxis(EKeys::MouseX, 4.f, FrameTime, 1, false));

    Tick();
    // Mouse 4 times the yaw scale 2.5 is 10 degrees, added to the starting yaw of 30.
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(0, 40, 0), 1e-3f));
    // The rotation input is used up by the frame; otherwise the pawn would keep turning.
    EXPECT_EQ(Player->RotationInput, FRotator::ZeroRotator);
    EXPECT_TRUE(Character->GetActorRotation().Equals(FRotator(0, 40, 0), 1e-3f)); // bUseControllerRotationYaw
    // One frame at an acceleration of 2048 gives 2048 / 60, about 34.1. MoveForward pushes along
    // world X, so the turn does not change the direction.
    EXPECT_NEAR(Character->GetCharacterMovement()->Velocity.X, 2048.f * FrameTime, 1e-2f);
    EXPECT_GT(Character->GetActorLocation().X, 0.f);

    // The mouse moved once; the key stays down.
    Tick();
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(0, 40, 0), 1e-3f));
    // The held key accelerates for a second frame, to about 68.3, while the yaw stays at 40.
    EXPECT_NEAR(Character->GetCharacterMovement()->Velocity.X, 2 * 2048.f * FrameTime, 1e-2f);
}

TEST_F(Possession, TheControlRotationKeepsItsPitchWithinTheViewLimitsAndItsAxesNormalised)
{
    APlayerController* Player = SpawnPlayerFor(Character);
    const struct
    {
        // Pitch 80 + 30 = 110 is held at 89.9. Yaw 350 + 20 = 370 becomes 10, and 170 + 20 = 190
        // becomes -170. Pitch 350 has to be read as -10 before the limit applies, or it would end
        // at 89.9.
        FRotator Start, Input, Expected;
    } Cases[] = {
        {FRotator(80, 0, 0), FRotator(30, 0, 0), FRotator(89.9f, 0, 0)},
        {FRotator(-80, 0, 0), FRotator(-30, 0, 0), FRotator(-89.9f, 0, 0)},
        {FRotator(0, 350, 0), FRotator(0, 20, 0), FRotator(0, 10, 0)},
        {FRotator(0, 170, 0), FRotator(0, 20, 0), FRotator(0, -170, 0)},
        {FRotator(350, 0, 0), FRotator(0, 0, 0), FRotator(-10, 0, 0)},
    };
    for (const auto& Case : Cases)
    {
        // Overwrites what the previous case left, so the cases do not depend on each other.
        Player->SetControlRotation(Case.Start);
        Player->RotationInput = Case.Input;
        // Called directly, without a world tick, so that only the given rotation input acts.
        Player->UpdateRotation(FrameTime);
        const FRotator Control = Player->GetControlRotation();
        EXPECT_NEAR(Control.Pitch, Case.Expected.Pitch, 1e-3f) << *Case.Start.ToString();
        EXPECT_NEAR(Control.Yaw, Case.Expected.Yaw, 1e-3f) << *Case.Start.ToString();
        // The character takes the yaw only.
        EXPECT_TRUE(Character->GetActorRotation().Equals(FRotator(0, Case.Expected.Yaw, 0), 1e-2f))
            << *Case.Start.ToString();
    }
}

TEST_F(Possession, TheViewPointIsThePawnsCameraOrElseItsEyes)
{
    APlayerController* Player = SpawnPlayerFor(Character);
    FVector Location;
    FRotator Rotation;
    Player->GetPlayerViewPoint(Location, Rotation);
    EXPECT_TRUE(Location.Equals(Character->FollowCamera->GetComponentLocation(), 1e-2f));

    // The default pawn has no camera; its eyes are its centre.
    auto* Pawn = World->SpawnActor<ADefaultPawn>(FVector(0, 0, 100), FRotator::ZeroRotator);
    Player->Possess(Pawn);
    // Set after Possess, because possession replaces the control rotation with the pawn's own.
    Player->SetControlRotation(FRotator(-10, 45, 0));
    Player->GetPlayerViewPoint(Location, Rotation);
    EXPECT_TRUE(Location.Equals(FVector(0, 0, 100), 1e-3f));
    EXPECT_EQ(Rotation, FRotator(-10, 45, 0));
}
