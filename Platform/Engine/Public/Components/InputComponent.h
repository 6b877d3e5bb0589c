// Engine layer: UInputComponent, the bindings of an actor's input, and their object-bound delegates.
// [x] action bindings (name and key event), axis bindings (name, value of the last processing), touch bindings
//     (key event), each with a delegate bound to an object's member function (a weak reference: nothing happens
//     once the object is gone or pending kill; a virtual function is called virtually), in the order of addition;
//     bConsumeInput, bExecuteWhenPaused, Priority, bBlockInput (read by UPlayerInput::ProcessInputStack)
// [ ] key bindings, gesture and vector-axis bindings, chords, removing single bindings, dynamic (Blueprint)
//     delegates, lambdas and raw or shared-pointer delegates
#pragma once

#include "Components/ActorComponent.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <type_traits>

namespace fenwold::engine
{
/** A delegate bound to a member function of a UObject, held by a weak reference to the object. */
template <class... ParamTypes> class TObjectBoundDelegate
{
public:
    /** Method may be declared in a base of U (member pointers to a base's functions convert). */
    template <class U> void BindUObject(U* Object, std::type_identity_t<void (U::*)(ParamTypes...)> Method)
    {
        static_assert(std::is_base_of_v<UObject, U>, "an object-bound delegate needs a UObject");
        BoundObject = Object;
        Caller = [Method](UObject* Target, ParamTypes... Params) { (static_cast<U*>(Target)->*Method)(Params...); };
    }
    void Unbind()
    {
        BoundObject.Reset();
        Caller = nullptr;
    }

    /** Bound to an object that still lives and is not pending kill. */
    bool IsBound() const { return Caller && BoundObject.IsValid(); }
    /** The bound object while it exists (also while pending kill), else null. */
    UObject* GetUObject() const { return BoundObject.Get(true); }

    /** Calls the function; nothing when the object is gone or pending kill, or nothing is bound. */
    void Execute(ParamTypes... Params) const { ExecuteIfBound(Params...); }
    bool ExecuteIfBound(ParamTypes... Params) const
    {
        UObject* Target = Caller ? BoundObject.Get() : nullptr;
        if (!Target)
        {
            return false;
        }
        Caller(Target, Params...);
        return true;
    }

private:
    FWeakObjectPtr BoundObject;
    std::function<void(UObject*, ParamTypes...)> Caller;
};
} // namespace fenwold::engine

/** void() */
struct FInputActionHandlerSignature : fenwold::engine::TObjectBoundDelegate<>
{
};
/** void(float AxisValue) */
struct FInputAxisHandlerSignature : fenwold::engine::TObjectBoundDelegate<float>
{
};
/** void(ETouchIndex::Type FingerIndex, FVector Location) */
struct FInputTouchHandlerSignature : fenwold::engine::TObjectBoundDelegate<ETouchIndex::Type, FVector>
{
};

struct FInputBinding
{
    /** Lower-priority components no longer see the keys this binding reads. */
    bool bConsumeInput = true;
    /** Fires while the game is paused. */
    bool bExecuteWhenPaused = false;
};

struct FInputActionBinding : FInputBinding
{
    FInputActionBinding() = default;
    FInputActionBinding(FName InActionName, EInputEvent InKeyEvent) : KeyEvent(InKeyEvent), ActionName(InActionName) {}

    /** IE_Pressed or IE_Released (IE_Repeat and IE_DoubleClick fire on those events of a mapped key). */
    EInputEvent KeyEvent = IE_Pressed;
    FInputActionHandlerSignature ActionDelegate;

    FName GetActionName() const { return ActionName; }

private:
    FName ActionName;
};

struct FInputAxisBinding : FInputBinding
{
    FInputAxisBinding() = default;
    explicit FInputAxisBinding(FName InAxisName) : AxisName(InAxisName) {}

    FName AxisName;
    FInputAxisHandlerSignature AxisDelegate;
    /** The value the last processing passed to the delegate. */
    float AxisValue = 0.f;
};

struct FInputTouchBinding : FInputBinding
{
    FInputTouchBinding() = default;
    explicit FInputTouchBinding(EInputEvent InKeyEvent) : KeyEvent(InKeyEvent) {}

    /** IE_Pressed: a touch began; IE_Released: a touch ended. */
    EInputEvent KeyEvent = IE_Pressed;
    FInputTouchHandlerSignature TouchDelegate;
};

class UInputComponent : public UActorComponent
{
    GENERATED_BODY()
public:
    UInputComponent();
    explicit UInputComponent(const FObjectInitializer& ObjectInitializer);

    /** In the order of addition. */
    TArray<FInputAxisBinding> AxisBindings;
    TArray<FInputTouchBinding> TouchBindings;

    /** For whoever builds the input stack (higher: later on the stack); processing goes by the stack's order. */
    int32 Priority = 0;
    /** Components below this one on the stack get no input. */
    bool bBlockInput = false;

    /** Appends a copy; the reference stays valid until the next action binding is added. */
    FInputActionBinding& AddActionBinding(const FInputActionBinding& Binding);
    int32 GetNumActionBindings() const { return ActionBindings.Num(); }
    FInputActionBinding& GetActionBinding(int32 Index) { return ActionBindings[Index]; }
    const FInputActionBinding& GetActionBinding(int32 Index) const { return ActionBindings[Index]; }
    void ClearActionBindings() { ActionBindings.Empty(); }

    template <class U>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, U* Object,
                                    std::type_identity_t<void (U::*)()> Func)
    {
        FInputActionBinding Binding(ActionName, KeyEvent);
        Binding.ActionDelegate.BindUObject<U>(Object, Func);
        return AddActionBinding(Binding);
    }
    template <class U>
    FInputAxisBinding& BindAxis(FName AxisName, U* Object, std::type_identity_t<void (U::*)(float)> Func)
    {
        FInputAxisBinding Binding(AxisName);
        Binding.AxisDelegate.BindUObject<U>(Object, Func);
        return AxisBindings[AxisBindings.Add(Binding)];
    }
    template <class U>
    FInputTouchBinding& BindTouch(EInputEvent KeyEvent, U* Object,
                                  std::type_identity_t<void (U::*)(ETouchIndex::Type, FVector)> Func)
    {
        FInputTouchBinding Binding(KeyEvent);
        Binding.TouchDelegate.BindUObject<U>(Object, Func);
        return TouchBindings[TouchBindings.Add(Binding)];
    }

    /** The value the last processing gave the first binding of the axis; 0 when no binding has that name. */
    float GetAxisValue(FName AxisName) const;
    bool HasBindings() const { return ActionBindings.Num() > 0 || AxisBindings.Num() > 0 || TouchBindings.Num() > 0; }

private:
    TArray<FInputActionBinding> ActionBindings;
};
