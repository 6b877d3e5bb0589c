/*
 * Checks how an input component stores its bindings and how their delegates treat the objects they
 * call. The receiver logs each call as text, so the tests can see which handler ran and with what
 * value. Delegates are run directly here, without processing any input.
 */
#include "InputFixture.h"

using FInputComponentTest = FInputTest;
using ::testing::ElementsAre;

TEST_F(FInputComponentTest, KeepsEachKindOfBindingInTheOrderOfAddition)
{
    EXPECT_FALSE(Component->HasBindings());
    // The kinds are mixed on purpose: each list must keep its own order, whatever was added to the
    // others in between.
    Component->BindAction(TEXT("Jump"), IE_Pressed, Receiver, &UInputTestReceiver::Jump);
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);
    Component->BindAction(TEXT("Jump"), IE_Released, Receiver, &UInputTestReceiver::StopJumping);
    Component->BindTouch(IE_Pressed, Receiver, &UInputTestReceiver::TouchPressed);
    Component->BindAxis(TEXT("MoveRight"), Receiver, &UInputTestReceiver::MoveRight);
    Component->BindTouch(IE_Released, Receiver, &UInputTestReceiver::TouchReleased);
    // This binding is built by hand and has no handler, so it checks that an unbound binding is
    // accepted and keeps its changed consume flag.
    FInputActionBinding Reset(TEXT("ResetVR"), IE_Pressed);
    Reset.bConsumeInput = false;
    FInputActionBinding& Added = Component->AddActionBinding(Reset);

    EXPECT_TRUE(Component->HasBindings());
    // Equal addresses show that the returned reference is the stored binding itself, so changes
    // made through it take effect.
    EXPECT_EQ(&Added, &Component->GetActionBinding(2));
    EXPECT_FALSE(Added.bConsumeInput);
    ASSERT_EQ(Component->GetNumActionBindings(), 3);
    const std::pair<const char*, EInputEvent> Actions[] = {
        {"Jump", IE_Pressed}, {"Jump", IE_Released}, {"ResetVR", IE_Pressed}};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Component->GetActionBinding(Index).GetActionName(), FName(Actions[Index].first));
        EXPECT_EQ(Component->GetActionBinding(Index).KeyEvent, Actions[Index].second);
    }
    ASSERT_EQ(Component->AxisBindings.Num(), 2);
    EXPECT_EQ(Component->AxisBindings[0].AxisName, FName(TEXT("MoveForward")));
    EXPECT_EQ(Component->AxisBindings[1].AxisName, FName(TEXT("MoveRight")));
    EXPECT_EQ(Component->AxisBindings[1].AxisDelegate.GetUObject(), Receiver);
    ASSERT_EQ(Component->TouchBindings.Num(), 2);
    EXPECT_EQ(Component->TouchBindings[0].KeyEvent, IE_Pressed);
    EXPECT_EQ(Component->TouchBindings[1].KeyEvent, IE_Released);
    EXPECT_FALSE(Component->GetActionBinding(2).ActionDelegate.IsBound());

    Component->ClearActionBindings();
    EXPECT_EQ(Component->GetNumActionBindings(), 0);
    EXPECT_EQ(Component->AxisBindings.Num(), 2);
}

TEST_F(FInputComponentTest, DelegatesCallVirtualFunctionsVirtually)
{
    auto* Override = NewObject<UInputTestReceiverOverride>();
    FInputActionHandlerSignature Delegate;
    // A pointer to a virtual member is resolved by the object's real type, so the base class's
    // Jump reaches the override. Binding directly and through BindAction must behave alike.
    Delegate.BindUObject<UInputTestReceiver>(Override, &UInputTestReceiver::Jump);
    Delegate.Execute();
    Component->BindAction(TEXT("Jump"), IE_Pressed, Override, &UInputTestReceiver::Jump);
    Component->GetActionBinding(0).ActionDelegate.Execute();
    EXPECT_THAT(Override->Calls, ElementsAre("Jump override", "Jump override"));
}

TEST_F(FInputComponentTest, DelegatesOfAnObjectThatIsPendingKillOrGoneDoNothing)
{
    // The component is rooted to survive the collection below, since Delegate refers into its
    // binding list.
    Component->AddToRoot();
    Component->BindAxis(TEXT("MoveForward"), Receiver, &UInputTestReceiver::MoveForward);
    const FInputAxisHandlerSignature& Delegate = Component->AxisBindings[0].AxisDelegate;
    EXPECT_TRUE(Delegate.IsBound());
    EXPECT_TRUE(Delegate.ExecuteIfBound(0.5f));
    EXPECT_THAT(Receiver->Calls, ElementsAre("MoveForward 0.5"));

    Receiver->MarkPendingKill();
    EXPECT_FALSE(Delegate.IsBound());
    EXPECT_FALSE(Delegate.ExecuteIfBound(1.f));
    Delegate.Execute(1.f);
    EXPECT_EQ(Receiver->Calls.size(), 1u);
    // Until it is collected the marked object can still be fetched from the delegate, although the
    // delegate no longer counts as bound.
    EXPECT_EQ(Delegate.GetUObject(), Receiver);

    // Receiver points to a destroyed object from here on, so only the delegate may be used.
    CollectGarbage();
    EXPECT_EQ(Delegate.GetUObject(), nullptr);
    Delegate.Execute(1.f);
    Component->RemoveFromRoot();
}

TEST_F(FInputComponentTest, AnUnboundDelegateDoesNothing)
{
    FInputTouchHandlerSignature Delegate;
    EXPECT_FALSE(Delegate.ExecuteIfBound(ETouchIndex::Touch1, FVector::ZeroVector));
    Delegate.BindUObject(Receiver, &UInputTestReceiver::TouchPressed);
    // Unbinding must return the delegate to the same harmless state as one that was never bound.
    Delegate.Unbind();
    EXPECT_FALSE(Delegate.IsBound());
    Delegate.Execute(ETouchIndex::Touch1, FVector::ZeroVector);
    EXPECT_TRUE(Receiver->Calls.empty());
}
