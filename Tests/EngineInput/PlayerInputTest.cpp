/*
 * Feeds key, axis and touch events to the fixture's Input, runs a frame with Process and compares
 * the calls that the bound receivers recorded. Events gather until Process, which uses them up,
 * while held keys and stick values last into later frames. Process takes components from lowest to
 * highest and returns the new calls of Receiver alone, so a test with a second receiver reads that
 * one's Calls itself.
 */
#include "InputFixture.h"

#include <functional>

using FPlayerInputTest = FInputTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// On a component without action bindings, the press becomes binding 0 and the release binding 1.
// Later tests change the bindings through these indexes.
void BindJump(UInputComponent* Component, UInputTestReceiver* Receiver)
{
    Component->BindAction(TEXT("Jump"), IE_Pressed, Receiver, &UInputTestReceiver::Jump);
    Component->BindAction(TEXT("Jump"), IE_Released, Receiver, &UInputTestReceiver::StopJumping);
}
} // namespace

TEST_F(FPlayerInputTest, TakesTheMappingsOfTheInputSettings)
{
    ASSERT_EQ(Input->ActionMappings.Num(), 3);
    // The true asks for shift: the modifier test below gets Crouch to fire by holding RightShift.
    EXPECT_EQ(Input->ActionMappings[2], (FInputActionKeyMapping{TEXT("Crouch"), EKeys::Q, true}));
    ASSERT_EQ(Input->AxisMappings.Num(), 5);
    // The stick counts half, which explains the -0.25 and 0.5 in the axis tests below.
    EXPECT_EQ(Input->AxisMappings[2], (FInputAxisKeyMapping{TEXT("MoveForward"), EKeys::Gamepad_LeftY, 0.5f}));
}

TEST_F(FPlayerInputTest, FiresActionBindingsOnTheirEventOfAMappedKeyThisFrame)
{
    BindJump(Component, Receiver);
    struct FCase
    {
        const char* Name;
        // A function rather than a single event, so that one case can send several events within
        // the same frame.
        std::function<void(UPlayerInput*)> Events;
        std::vector<std::string> Calls;
    };
    // The cases share one Input, so key state carries over from case to case; only the events are
    // cleared in between.
    const FCase Cases[] = {
        {"pressed", [](UPlayerInput* In) { In->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false); }, {"Jump"}},
        {"released", [](UPlayerInput* In) { In->InputKey(EKeys::SpaceBar, IE_Released, 1.f, false); }, {"StopJumping"}},
        {"second key, both events in order",
         [](UPlayerInput* In)
         {
             // The release is sent first although BindJump binds the press first, which shows that
             // calls follow the order of the events and not of the bindings.
             In->InputKey(EKeys::Gamepad_FaceButton_Bottom, IE_Released, 1.f, true);
             In->InputKey(EKeys::Gamepad_FaceButton_Bottom, IE_Pressed, 1.f, true);
         },
         {"StopJumping", "Jump"}},
        {"unmapped key", [](UPlayerInput* In) { In->InputKey(EKeys::E, IE_Pressed, 1.f, false); }, {}},
        {"repeat", [](UPlayerInput* In) { In->InputKey(EKeys::SpaceBar, IE_Repeat, 1.f, false); }, {}},
    };
    for (const FCase& Case : Cases)
    {
        Case.Events(Input);
        EXPECT_EQ(Process(), Case.Calls) << Case.Name;
        // After the "pressed" case the key is still down, yet a held key does not fire its action
        // again.
        EXPECT_THAT(Process(), IsEmpty()) << Case.Name << ": the frame's events are cleared";
    }
}

TEST_F(FPlayerInputTest, AnActionWithAModifierFiresOnlyWhileTheModifierIsHeld)
{
    Component->BindAction(TEXT("Crouch"), IE_Pressed, Receiver, &UInputTestReceiver::Jump);
    Input->InputKey(EKeys::Q, IE_Pressed, 1.f, false);
    EXPECT_THAT(Process(), IsEmpty());
    // Q has to come up before shift goes down, so that the next press is a new one made with the
    // modifier held.
    Input->InputKey(EKeys::Q, IE_Released, 1.f, false);
    Input->InputKey(EKeys::RightShift, IE_Pressed, 1.f, false);
    Input->InputKey(EKeys::Q, IE_Pressed, 1.f, false);
    EXPECT_THAT(Process(), ElementsAre("Jump"));
}

TEST_F(FPlayerInputTest, CallsEveryAxisBindingWithTheSumOfItsKeysTimesTheirScales)
{
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);
    Component->BindAxis(TEXT("MoveRight"), Receiver, &UInputTestReceiver::MoveRight);
    Component->BindAxis(TEXT("Unmapped"), Receiver, &UInputTestReceiver::Turn);
    // Axis bindings are called in binding order in every frame, with 0 when no key is down and
    // even when the name has no mapping.
    EXPECT_THAT(Process(), ElementsAre("MoveForward 0", "MoveRight 0", "Turn 0"));

    Input->InputKey(EKeys::W, IE_Pressed, 1.f, false);
    Input->InputKey(EKeys::D, IE_Pressed, 1.f, false);
    EXPECT_THAT(Process(), ElementsAre("MoveForward 1", "MoveRight 1", "Turn 0"));
    EXPECT_THAT(Process(), ElementsAre("MoveForward 1", "MoveRight 1", "Turn 0")) << "held keys keep counting";

    Input->InputKey(EKeys::S, IE_Pressed, 1.f, false);
    Input->InputAxis(EKeys::Gamepad_LeftY, -0.5f, 0.02f, 1, true);
    // W gives 1, S gives -1 and the stick -0.5 * 0.5, so the sum is -0.25.
    EXPECT_THAT(Process(), ElementsAre("MoveForward -0.25", "MoveRight 1", "Turn 0"));
    // The sum also stays on the binding and can be read by axis name; a name without a binding
    // reads as 0.
    EXPECT_FLOAT_EQ(Component->AxisBindings[0].AxisValue, -0.25f);
    EXPECT_FLOAT_EQ(Component->GetAxisValue(TEXT("MoveForward")), -0.25f);
    EXPECT_EQ(Component->GetAxisValue(TEXT("NoSuchAxis")), 0.f);

    Input->InputKey(EKeys::W, IE_Released, 1.f, false);
    Input->InputKey(EKeys::S, IE_Released, 1.f, false);
    Input->InputKey(EKeys::D, IE_Released, 1.f, false);
    // Sticks hold their last value, so the axis returns to rest only when a 0 is sent.
    Input->InputAxis(EKeys::Gamepad_LeftY, 0.f, 0.02f, 1, true);
    EXPECT_THAT(Process(), ElementsAre("MoveForward 0", "MoveRight 0", "Turn 0"));
}

TEST_F(FPlayerInputTest, MouseAxesAreDeltasOfOneFrameWhileSticksHoldTheirValue)
{
    Component->BindAxis(TEXT("Turn"), Receiver, &UInputTestReceiver::Turn);
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);
    Input->InputAxis(EKeys::MouseX, 1.5f, 0.02f, 1, false);
    Input->InputAxis(EKeys::MouseX, 0.5f, 0.02f, 1, false);
    Input->InputAxis(EKeys::Gamepad_LeftY, 1.f, 0.02f, 1, true);
    // The two mouse moves add up to 2 and Turn reports 4, so its mapping doubles them. The stick
    // gives 1 * 0.5.
    EXPECT_THAT(Process(), ElementsAre("Turn 4", "MoveForward 0.5"));
    // The mouse value is dropped once the frame is processed and the stick value is kept, hence
    // "Turn 0" but again "MoveForward 0.5" in the next frame.
    EXPECT_EQ(Input->GetKeyValue(EKeys::MouseX), 0.f);
    EXPECT_EQ(Input->GetKeyValue(EKeys::Gamepad_LeftY), 1.f);
    EXPECT_THAT(Process(), ElementsAre("Turn 0", "MoveForward 0.5"));
}

TEST_F(FPlayerInputTest, FiresTouchBindingsWhenATouchBeginsOrEnds)
{
    Component->BindTouch(IE_Pressed, Receiver, &UInputTestReceiver::TouchPressed);
    Component->BindTouch(IE_Released, Receiver, &UInputTestReceiver::TouchReleased);
    EXPECT_TRUE(Input->InputTouch(2, ETouchType::Began, FVector2D(10.f, 20.f)));
    // Finger indexes start at 0 and touch key names at 1, so finger 2 presses Touch3.
    EXPECT_TRUE(Input->IsPressed(EKeys::Touch3));
    EXPECT_THAT(Process(), ElementsAre("TouchPressed 2 (10, 20, 0)"));

    // A move is accepted but fires neither the pressed nor the released binding.
    EXPECT_TRUE(Input->InputTouch(2, ETouchType::Moved, FVector2D(15.f, 25.f)));
    EXPECT_THAT(Process(), IsEmpty());
    EXPECT_TRUE(Input->InputTouch(0, ETouchType::Began, FVector2D(1.f, 2.f)));
    EXPECT_TRUE(Input->InputTouch(2, ETouchType::Ended, FVector2D(30.f, 40.f)));
    // The release reports the place where the touch ended, (30, 40), not the one it last moved to.
    EXPECT_THAT(Process(), ElementsAre("TouchPressed 0 (1, 2, 0)", "TouchReleased 2 (30, 40, 0)"));
    EXPECT_FALSE(Input->IsPressed(EKeys::Touch3));

    // Touch1 to Touch10 serve fingers 0 to 9, so index 10 is refused, as is NumTypes, which is no
    // kind of touch.
    EXPECT_FALSE(Input->InputTouch(10, ETouchType::Began, FVector2D(1.f, 2.f)));
    EXPECT_FALSE(Input->InputTouch(0, ETouchType::NumTypes, FVector2D(1.f, 2.f)));
    EXPECT_THAT(Process(), IsEmpty());
}

TEST_F(FPlayerInputTest, RefusesKeysOfTheWrongKind)
{
    // Refused are an unknown key, a button event on an axis key, an axis event sent as a key, and
    // an axis value for a button.
    EXPECT_FALSE(Input->InputKey(FKey(TEXT("NoSuchKey")), IE_Pressed, 1.f, false));
    EXPECT_FALSE(Input->InputKey(EKeys::MouseX, IE_Pressed, 1.f, false));
    EXPECT_FALSE(Input->InputKey(EKeys::W, IE_Axis, 1.f, false));
    EXPECT_FALSE(Input->InputAxis(EKeys::W, 1.f, 0.02f, 1, false));
    // A refused call must leave no trace in the key state.
    EXPECT_FALSE(Input->IsPressed(EKeys::W));
    EXPECT_EQ(Input->GetKeyValue(EKeys::W), 0.f);
}

TEST_F(FPlayerInputTest, HigherComponentsConsumeTheirKeysForLowerOnes)
{
    auto* Low = NewObject<UInputComponent>();
    auto* LowReceiver = NewObject<UInputTestReceiver>();
    BindJump(Low, LowReceiver);
    Low->BindAxis(TEXT("MoveForward"), LowReceiver, &UInputTestReceiver::MoveForward);
    Low->BindAxis(TEXT("MoveRight"), LowReceiver, &UInputTestReceiver::MoveRight);
    BindJump(Component, Receiver);
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);

    Input->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false);
    Input->InputKey(EKeys::W, IE_Pressed, 1.f, false);
    Input->InputKey(EKeys::D, IE_Pressed, 1.f, false);
    // Component is last in the list and so goes first. It takes SpaceBar and W, while D, which it
    // does not bind, still reaches Low.
    EXPECT_THAT(Process({Low, Component}), ElementsAre("Jump", "MoveForward 1"));
    EXPECT_THAT(LowReceiver->Calls, ElementsAre("MoveForward 0", "MoveRight 1")) << "consumed axes still get 0";

    // Consumption holds below the component only: its own released binding still sees the key.
    Input->InputKey(EKeys::SpaceBar, IE_Released, 1.f, false);
    EXPECT_THAT(Process({Low, Component}), ElementsAre("StopJumping", "MoveForward 1"));

    // A binding consumes its keys whether or not it fires this frame, so both must let go of the key.
    Component->GetActionBinding(0).bConsumeInput = false;
    Component->GetActionBinding(1).bConsumeInput = false;
    // LowReceiver's calls pile up over the frames, so the earlier ones have to go before the next
    // comparison.
    LowReceiver->Calls.clear();
    Input->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false);
    EXPECT_THAT(Process({Low, Component}), ElementsAre("Jump", "MoveForward 1"));
    // Only the action bindings let go of their key. The axis binding still consumes W, so Low gets
    // the jump but 0 for MoveForward.
    EXPECT_THAT(LowReceiver->Calls, ElementsAre("Jump", "MoveForward 0", "MoveRight 1"));
}

TEST_F(FPlayerInputTest, AComponentThatBlocksInputStopsTheComponentsBelow)
{
    auto* Low = NewObject<UInputComponent>();
    // Low reports to the same Receiver, so the empty result below covers both components.
    BindJump(Low, Receiver);
    Component->bBlockInput = true;
    Input->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false);
    EXPECT_THAT(Process({Low, Component}), IsEmpty());
    Input->InputKey(EKeys::SpaceBar, IE_Released, 1.f, false);
    // With the order swapped, Low runs before the blocking component is reached. The blocked press
    // was used up with its frame, so only the release arrives.
    EXPECT_THAT(Process({Component, Low}), ElementsAre("StopJumping"));
}

TEST_F(FPlayerInputTest, WhilePausedOnlyBindingsThatExecuteWhenPausedFire)
{
    BindJump(Component, Receiver);
    // Binding 1 is the released one from BindJump.
    Component->GetActionBinding(1).bExecuteWhenPaused = true;
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);
    Input->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false);
    Input->InputKey(EKeys::SpaceBar, IE_Released, 1.f, false);
    // While paused the axis binding is not called at all, not even with 0.
    EXPECT_THAT(Process({Component}, true), ElementsAre("StopJumping"));
}

TEST_F(FPlayerInputTest, BindingsOfADestroyedObjectAreSkipped)
{
    BindJump(Component, Receiver);
    auto* Other = NewObject<UInputTestReceiver>();
    Component->BindAction(TEXT("Jump"), IE_Pressed, Other, &UInputTestReceiver::Jump);
    Receiver->MarkPendingKill();
    Input->InputKey(EKeys::SpaceBar, IE_Pressed, 1.f, false);
    // The skipped binding stands first for the same key and must not keep the later one, whose
    // object is alive, from firing.
    EXPECT_THAT(Process(), IsEmpty());
    EXPECT_THAT(Other->Calls, ElementsAre("Jump"));
}
