// The third-person character: its settings after construction, its input bindings and what each handler does.
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "EngineLayer/HeadMountedDisplayTesting.h"
#include "FenwoldCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "GameTestProject.h"
#include "HeadMountedDisplayFunctionLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{
/** The input set-up is protected, as the engine calls it; this reaches it the same way. */
struct FInputSetup : AFenwoldCharacter
{
    // Naming the protected member through the derived class is what grants access. The pointer's
    // type still refers to the class that declares the member, so it can be applied to a character
    // that is no FInputSetup.
    static auto Pointer() { return &FInputSetup::SetupPlayerInputComponent; }
};

// Gives each test a world of its own with play begun and one character in it, which has no
// controller. Tests that need the real bindings call Possess first and then read the character's
// InputComponent.
class CharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World = GameTest::OpenFlatMap();
        ASSERT_NE(World, nullptr);
        World->BeginPlay();
        Character = World->SpawnActor<AFenwoldCharacter>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
        ASSERT_NE(Character, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a fatal assertion, in which case there may be
        // no world.
        if (World)
        {
            World->DestroyWorld();
        }
    }

    APlayerController* Possess()
    {
        APlayerController* Player = World->SpawnActor<APlayerController>();
        Player->Possess(Character);
        return Player;
    }
    /** The bindings of an input component that was never given to a controller. */
    UInputComponent* SetUpLooseInput()
    {
        // The character is the outer object, but the component is not stored as its
        // InputComponent, so the handlers can be run without possession.
        UInputComponent* Input = NewObject<UInputComponent>(Character);
        (Character->*FInputSetup::Pointer())(Input);
        return Input;
    }
    // Finds a binding by name, so tests do not depend on its position. For an unknown name it
    // records a failure and returns the first binding just to have a valid reference, which needs
    // a component with at least one axis binding.
    static FInputAxisBinding& Axis(UInputComponent* Input, const char* Name)
    {
        for (FInputAxisBinding& Binding : Input->AxisBindings)
        {
            if (Binding.AxisName == FName(Name))
            {
                return Binding;
            }
        }
        ADD_FAILURE() << "no axis binding " << Name;
        return Input->AxisBindings[0];
    }

    UWorld* World = nullptr;
    AFenwoldCharacter* Character = nullptr;
};

// Takes a pointer so that the same checks run on the class default object and on a spawned
// instance. The values are compared exactly, since they are plain settings and not results of
// arithmetic.
void ExpectFreshSettings(AFenwoldCharacter* Character)
{
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    ASSERT_NE(Capsule, nullptr);
    EXPECT_EQ(Character->GetRootComponent(), Capsule);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 42.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 96.f);
    EXPECT_EQ(Character->BaseTurnRate, 45.f);
    EXPECT_EQ(Character->BaseLookUpRate, 45.f);
    // The body ignores the control rotation on all three axes and turns towards its movement
    // instead. A player can thus look around without turning the character.
    EXPECT_FALSE(Character->bUseControllerRotationPitch);
    EXPECT_FALSE(Character->bUseControllerRotationYaw);
    EXPECT_FALSE(Character->bUseControllerRotationRoll);

    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    ASSERT_NE(Movement, nullptr);
    EXPECT_TRUE(Movement->bOrientRotationToMovement);
    // The arguments are pitch, yaw and roll: the character turns about the vertical axis only, at
    // 540 degrees a second.
    EXPECT_EQ(Movement->RotationRate, FRotator(0.f, 540.f, 0.f));
    EXPECT_EQ(Movement->JumpZVelocity, 600.f);
    EXPECT_EQ(Movement->AirControl, 0.2f);

    USpringArmComponent* Boom = Character->GetCameraBoom();
    ASSERT_NE(Boom, nullptr);
    EXPECT_EQ(std::string(*Boom->GetName()), "CameraBoom");
    EXPECT_EQ(Boom->GetOuter(), Character);
    EXPECT_EQ(Boom->GetAttachParent(), Capsule);
    EXPECT_EQ(Boom->GetAttachSocketName(), NAME_None);
    EXPECT_EQ(Boom->TargetArmLength, 300.f);
    // The boom, not the body, follows the control rotation.
    EXPECT_TRUE(Boom->bUsePawnControlRotation);

    UCameraComponent* Camera = Character->GetFollowCamera();
    ASSERT_NE(Camera, nullptr);
    EXPECT_EQ(std::string(*Camera->GetName()), "FollowCamera");
    EXPECT_EQ(Camera->GetAttachParent(), Boom);
    EXPECT_EQ(Camera->GetAttachSocketName(), FName(TEXT("SpringEndpoint")));
    // The line above fixes the socket's text and this one ties it to the engine's constant, so a
    // change to either shows up.
    EXPECT_EQ(Camera->GetAttachSocketName(), USpringArmComponent::SocketName);
    // The camera hangs on the end of the boom and gets its rotation from there, so it does not
    // apply the control rotation itself.
    EXPECT_FALSE(Camera->bUsePawnControlRotation);
}
} // namespace

TEST_F(CharacterTest, TheDefaultObjectAndASpawnedCharacterHaveTheThirdPersonSettings)
{
    {
        SCOPED_TRACE("class default object");
        // The mutable accessor is used only because the helper takes a non-const pointer; nothing
        // here changes the shared default object.
        ExpectFreshSettings(GetMutableDefault<AFenwoldCharacter>());
    }
    {
        SCOPED_TRACE("spawned");
        ExpectFreshSettings(Character);
    }
}

TEST_F(CharacterTest, PossessionAddsTheElevenBindingsInOrder)
{
    Possess();
    UInputComponent* Input = Character->InputComponent;
    ASSERT_NE(Input, nullptr);

    // Fatal, because the loop below reads indices 0 to 2. With the six axes and two touch bindings
    // this makes the eleven.
    ASSERT_EQ(Input->GetNumActionBindings(), 3);
    const std::vector<std::pair<std::string, EInputEvent>> Actions = {
        {"Jump", IE_Pressed}, {"Jump", IE_Released}, {"ResetVR", IE_Pressed}};
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_EQ(std::string(*Input->GetActionBinding(I).GetActionName().ToString()), Actions[I].first);
        EXPECT_EQ(Input->GetActionBinding(I).KeyEvent, Actions[I].second);
        // Each delegate must be bound to this very character, not to the default object or another
        // instance.
        EXPECT_EQ(Input->GetActionBinding(I).ActionDelegate.GetUObject(), Character);
    }
    std::vector<std::string> Axes;
    for (const FInputAxisBinding& Binding : Input->AxisBindings)
    {
        Axes.push_back(*Binding.AxisName.ToString());
        EXPECT_EQ(Binding.AxisDelegate.GetUObject(), Character);
    }
    EXPECT_EQ(Axes, (std::vector<std::string>{"MoveForward", "MoveRight", "Turn", "TurnRate", "LookUp", "LookUpRate"}));
    ASSERT_EQ(Input->TouchBindings.Num(), 2);
    EXPECT_EQ(Input->TouchBindings[0].KeyEvent, IE_Pressed);
    EXPECT_EQ(Input->TouchBindings[1].KeyEvent, IE_Released);
}

TEST_F(CharacterTest, EveryBoundNameHasAMappingInTheProjectsInputSettings)
{
    // These settings reflect the DefaultInput.ini that the test project copies from the source
    // tree. A binding whose name has no mapping there would get no key input. The names are listed
    // by hand below, so a new binding has to be added here too.
    const UInputSettings* Settings = GetDefault<UInputSettings>();
    const auto HasAction = [&](const char* Name) {
        return Settings->ActionMappings.ContainsByPredicate([&](const auto& M) { return M.ActionName == FName(Name); });
    };
    const auto HasAxis = [&](const char* Name)
    { return Settings->AxisMappings.ContainsByPredicate([&](const auto& M) { return M.AxisName == FName(Name); }); };
    for (const char* Action : {"Jump", "ResetVR"})
    {
        EXPECT_TRUE(HasAction(Action)) << Action;
    }
    for (const char* AxisName : {"MoveForward", "MoveRight", "Turn", "TurnRate", "LookUp", "LookUpRate"})
    {
        EXPECT_TRUE(HasAxis(AxisName)) << AxisName;
    }
}

TEST_F(CharacterTest, MovesAlongTheControlYawOnlyAndNotForZero)
{
    APlayerController* Player = Possess();
    // The pitch of -30 is there to be ignored. At yaw 90 forward is +Y and right is -X, so 0.5
    // forward must give Y=0.5 and Z=0. If pitch counted, Y would shrink to about 0.433 and Z would
    // not be zero.
    Player->SetControlRotation(FRotator(-30.f, 90.f, 0.f));
    UInputComponent* Input = Character->InputComponent;

    Axis(Input, "MoveForward").AxisDelegate.Execute(0.f);
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);

    Axis(Input, "MoveForward").AxisDelegate.Execute(0.5f);
    // Consuming also clears the pending input, so the sideways move below starts from zero.
    const FVector Forward = Character->ConsumeMovementInputVector();
    EXPECT_NEAR(Forward.X, 0.f, 1e-6f);
    EXPECT_NEAR(Forward.Y, 0.5f, 1e-6f);
    EXPECT_EQ(Forward.Z, 0.f);

    // A negative value means left, which at yaw 90 is +X.
    Axis(Input, "MoveRight").AxisDelegate.Execute(-1.f);
    const FVector Left = Character->ConsumeMovementInputVector();
    EXPECT_NEAR(Left.X, 1.f, 1e-6f);
    EXPECT_NEAR(Left.Y, 0.f, 1e-6f);
    EXPECT_EQ(Left.Z, 0.f);
}

TEST_F(CharacterTest, WithoutAControllerTheMoveHandlersDoNothing)
{
    UInputComponent* Input = SetUpLooseInput();
    Axis(Input, "MoveForward").AxisDelegate.Execute(1.f);
    Axis(Input, "MoveRight").AxisDelegate.Execute(1.f);
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
    // Confirms the premise: setting up the input did not give the character a controller.
    EXPECT_EQ(Character->GetController(), nullptr);
}

TEST_F(CharacterTest, RateAxesScaleByTheBaseRateAndTheFrameTimeWhileTurnAndLookUpPassStraightThrough)
{
    APlayerController* Player = Possess();
    UInputComponent* Input = Character->InputComponent;
    // Advances only the world's time, which gives the rate handlers a known frame time. The
    // assertion that follows is fatal because the expected rates depend on it.
    World->Tick(LEVELTICK_TimeOnly, 0.02f);
    ASSERT_FLOAT_EQ(World->GetDeltaSeconds(), 0.02f);

    struct FCase
    {
        const char* Axis;
        float Value;
        float ExpectedYawInput;
        float ExpectedPitchInput;
    };
    // Full deflection times the base rate of 45 degrees a second times the frame time: 1 * 45 *
    // 0.02 = 0.9 degrees for this frame. Turn and LookUp expect their raw value, with neither
    // factor.
    const float RateInput = 1.f * 45.f * 0.02f;
    for (const FCase& Case :
         {FCase{"TurnRate", 1.f, RateInput, 0.f}, FCase{"Turn", 1.f, 1.f, 0.f},
          FCase{"LookUpRate", 1.f, 0.f, RateInput}, FCase{"LookUp", -2.f, 0.f, -2.f}, FCase{"TurnRate", 0.f, 0.f, 0.f}})
    {
        SCOPED_TRACE(Case.Axis);
        // The controller adds up rotation input until it is used, so each case has to start from
        // zero.
        Player->RotationInput = FRotator::ZeroRotator;
        Axis(Input, Case.Axis).AxisDelegate.Execute(Case.Value);
        // The controller applies its own scale to the input. Multiplying by it here keeps the
        // check valid whatever the scale's size or sign, and the axis a case does not touch must
        // stay at 0.
        EXPECT_FLOAT_EQ(Player->RotationInput.Yaw, Case.ExpectedYawInput * Player->InputYawScale);
        EXPECT_FLOAT_EQ(Player->RotationInput.Pitch, Case.ExpectedPitchInput * Player->InputPitchScale);
    }
    EXPECT_NEAR(RateInput, 0.9f, 1e-6f);
}

TEST_F(CharacterTest, TouchStartsAndStopsAJumpWhateverTheFinger)
{
    Possess();
    UInputComponent* Input = Character->InputComponent;
    Input->TouchBindings[0].TouchDelegate.Execute(ETouchIndex::Touch1, FVector(10.f, 20.f, 0.f));
    EXPECT_TRUE(Character->bPressedJump);
    // A different finger from the one that started the jump, and it must still stop it.
    Input->TouchBindings[1].TouchDelegate.Execute(ETouchIndex::Touch5, FVector::ZeroVector);
    EXPECT_FALSE(Character->bPressedJump);

    // Bindings 0 and 1 are Jump pressed and released, in the order the possession test fixes.
    Input->GetActionBinding(0).ActionDelegate.Execute();
    EXPECT_TRUE(Character->bPressedJump);
    Input->GetActionBinding(1).ActionDelegate.Execute();
    EXPECT_FALSE(Character->bPressedJump);
}

TEST_F(CharacterTest, ResetVRResetsTheHeadsetsOrientationAndPositionToYawZero)
{
    Possess();
    // The recorded resets outlive a single test, so earlier ones are dropped before the count of
    // exactly one is checked.
    fenwold::engine::testing::ClearHeadMountedDisplayResets();
    Character->InputComponent->GetActionBinding(2).ActionDelegate.Execute();
    const auto& Resets = fenwold::engine::testing::HeadMountedDisplayResets();
    ASSERT_EQ(Resets.size(), 1u);
    EXPECT_EQ(Resets[0].Yaw, 0.f);
    EXPECT_EQ(Resets[0].Options, EOrientPositionSelector::OrientationAndPosition);
}

TEST_F(CharacterTest, ANullInputComponentStopsTheProgramNamingTheExpression)
{
    // In this style the child process runs the test program afresh up to this test, including the
    // global set-up, instead of continuing from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying child starts a project of its own and leaves it behind: it goes inside this one, which is removed.
    const char* const Temporary = std::getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> Before = Temporary ? std::optional<std::string>(Temporary) : std::nullopt;
    // The temporary directory is looked up through TMPDIR, so the child creates its project inside
    // this one.
    setenv("TMPDIR", GameTest::ProjectDir().c_str(), 1);
    // The pattern asks for the name of the null parameter and, after it, the character's name in
    // the child's error output.
    EXPECT_DEATH((Character->*FInputSetup::Pointer())(nullptr), "PlayerInputComponent.*FenwoldCharacter");
    if (Before)
    {
        setenv("TMPDIR", Before->c_str(), 1);
    }
    else
    {
        // A variable that was not set before is removed again, as an empty value would not be the
        // same state.
        unsetenv("TMPDIR");
    }
}
