/*
 * Records key, axis and touch input as it arrives, then turns a frame of it into handler calls.
 * InputKey and InputTouch append to FrameEvents and update the per-key state in KeyStates, while
 * InputAxis changes only the state. ProcessInputStack walks the component stack from its last
 * entry down and lets FInputStackPass queue what should fire. It then clears the frame and only
 * after that runs the queued handlers. The mappings, copied from the default UInputSettings
 * object, link the names in the bindings to keys.
 */
#include "GameFramework/PlayerInput.h"

#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
constexpr uint32 NumTouchKeys = 10;

// Handle must be below NumTouchKeys, because the table is indexed without a check. InputTouch
// rejects larger handles first and CollectTouch loops within the bound.
const FKey& TouchKey(uint32 Handle)
{
    static const FKey* const Keys[NumTouchKeys] = {&EKeys::Touch1, &EKeys::Touch2, &EKeys::Touch3, &EKeys::Touch4,
                                                   &EKeys::Touch5, &EKeys::Touch6, &EKeys::Touch7, &EKeys::Touch8,
                                                   &EKeys::Touch9, &EKeys::Touch10};
    return *Keys[Handle];
}

// These keys report movement, so their values add up within a frame and EndFrame zeroes them.
// Other float axes keep their last reported value.
bool IsMouseAxis(const FKey& Key)
{
    return Key == EKeys::MouseX || Key == EKeys::MouseY;
}
} // namespace

/** One processing of an input stack: collects what fires, from the highest-priority component down, then fires. */
struct FInputStackPass
{
    // EventIndex is the position in FrameEvents and gives the firing order. Fire holds copies of
    // what it needs, since FrameEvents is already empty when it runs.
    struct FQueuedEvent
    {
        int32 EventIndex;
        std::function<void()> Fire;
    };
    struct FQueuedAxis
    {
        FInputAxisHandlerSignature Delegate;
        float Value;
    };

    FInputStackPass(UPlayerInput& InInput, bool bInGamePaused) : Input(InInput), bGamePaused(bInGamePaused) {}

    // Call this from the highest-priority component down, since each call sees only the keys
    // consumed by earlier calls.
    void Collect(UInputComponent& Component)
    {
        TArray<FKey> KeysToConsume;
        for (int32 Index = 0; Index < Component.GetNumActionBindings(); ++Index)
        {
            CollectAction(Component.GetActionBinding(Index), KeysToConsume);
        }
        for (const FInputTouchBinding& Binding : Component.TouchBindings)
        {
            CollectTouch(Binding, KeysToConsume);
        }
        for (FInputAxisBinding& Binding : Component.AxisBindings)
        {
            CollectAxis(Binding, KeysToConsume);
        }
        // Consumption holds for the components below, not among this component's own bindings.
        for (const FKey& Key : KeysToConsume)
        {
            ConsumedKeys.AddUnique(Key);
        }
    }

    /** Actions and touches in the order of their events, then the axes. */
    void Fire()
    {
        // Events are queued by component and binding, not by time. With queued indexes 2, 0, 2 the
        // order becomes 0, 2, 2, and the stable sort keeps the higher component's handler first
        // for the shared event.
        std::stable_sort(Events.begin(), Events.end(),
                         [](const FQueuedEvent& A, const FQueuedEvent& B) { return A.EventIndex < B.EventIndex; });
        for (const FQueuedEvent& Event : Events)
        {
            Event.Fire();
        }
        for (const FQueuedAxis& Axis : Axes)
        {
            Axis.Delegate.Execute(Axis.Value);
        }
    }

private:
    // A skipped binding neither fires nor consumes its keys, so components below can still receive
    // them while the game is paused.
    bool Skips(const FInputBinding& Binding) const { return bGamePaused && !Binding.bExecuteWhenPaused; }
    bool IsConsumed(const FKey& Key) const { return ConsumedKeys.Contains(Key); }

    // Only the modifiers that the mapping asks for are tested: one without bCtrl still matches
    // while Control is held. The state is read when the stack is processed, not when the event
    // arrived.
    bool ModifiersHeld(const FInputActionKeyMapping& Mapping) const
    {
        const auto Held = [this](const FKey& LeftKey, const FKey& RightKey)
        { return Input.IsPressed(LeftKey) || Input.IsPressed(RightKey); };
        return (!Mapping.bShift || Held(EKeys::LeftShift, EKeys::RightShift)) &&
               (!Mapping.bCtrl || Held(EKeys::LeftControl, EKeys::RightControl)) &&
               (!Mapping.bAlt || Held(EKeys::LeftAlt, EKeys::RightAlt)) &&
               (!Mapping.bCmd || Held(EKeys::LeftCommand, EKeys::RightCommand));
    }

    void CollectAction(const FInputActionBinding& Binding, TArray<FKey>& KeysToConsume)
    {
        if (Skips(Binding))
        {
            return;
        }
        // Indexes of events already queued for this binding. If one action maps the same key both
        // plain and with bShift, a shifted press matches both mappings but must fire once.
        TArray<int32> Fired;
        for (const FInputActionKeyMapping& Mapping : Input.ActionMappings)
        {
            if (Mapping.ActionName != Binding.GetActionName() || IsConsumed(Mapping.Key))
            {
                continue;
            }
            // The key is consumed even when it has no event this frame or its modifiers are not
            // held, so lower components lose it as soon as the mapping applies.
            if (Binding.bConsumeInput)
            {
                KeysToConsume.AddUnique(Mapping.Key);
            }
            for (int32 EventIndex = 0; EventIndex < Input.FrameEvents.Num(); ++EventIndex)
            {
                const UPlayerInput::FFrameEvent& Event = Input.FrameEvents[EventIndex];
                // A touch adds both a key event and a touch event; testing bTouch keeps an action
                // from firing on both.
                if (!Event.bTouch && Event.Key == Mapping.Key && Event.Event == Binding.KeyEvent &&
                    ModifiersHeld(Mapping) && !Fired.Contains(EventIndex))
                {
                    Fired.Add(EventIndex);
                    Events.push_back({EventIndex, [Delegate = Binding.ActionDelegate] { Delegate.Execute(); }});
                }
            }
        }
    }

    void CollectTouch(const FInputTouchBinding& Binding, TArray<FKey>& KeysToConsume)
    {
        if (Skips(Binding))
        {
            return;
        }
        for (int32 EventIndex = 0; EventIndex < Input.FrameEvents.Num(); ++EventIndex)
        {
            const UPlayerInput::FFrameEvent& Event = Input.FrameEvents[EventIndex];
            if (Event.bTouch && Event.Event == Binding.KeyEvent && !IsConsumed(Event.Key))
            {
                Events.push_back({EventIndex, [Delegate = Binding.TouchDelegate, Event]
                                  { Delegate.Execute(Event.FingerIndex, Event.Location); }});
            }
        }
        // A touch binding is not tied to one finger, so consuming takes all the touch keys,
        // touched or not.
        for (uint32 Handle = 0; Binding.bConsumeInput && Handle < NumTouchKeys; ++Handle)
        {
            KeysToConsume.AddUnique(TouchKey(Handle));
        }
    }

    void CollectAxis(FInputAxisBinding& Binding, TArray<FKey>& KeysToConsume)
    {
        if (Skips(Binding))
        {
            return;
        }
        // Contributions add up: two keys at value 1 with scales 1 and -1 give 0.
        float Value = 0.f;
        for (const FInputAxisKeyMapping& Mapping : Input.AxisMappings)
        {
            if (Mapping.AxisName != Binding.AxisName || IsConsumed(Mapping.Key))
            {
                continue;
            }
            if (Binding.bConsumeInput)
            {
                KeysToConsume.AddUnique(Mapping.Key);
            }
            Value += Input.GetKeyValue(Mapping.Key) * Mapping.Scale;
        }
        Binding.AxisValue = Value;
        // Queued even when the value is 0, so the handler also runs when its keys are at rest or
        // consumed from above.
        Axes.push_back({Binding.AxisDelegate, Value});
    }

    UPlayerInput& Input;
    const bool bGamePaused;
    /** Keys that the components above the current one consumed. */
    TArray<FKey> ConsumedKeys;
    std::vector<FQueuedEvent> Events;
    std::vector<FQueuedAxis> Axes;
};

UPlayerInput::UPlayerInput()
{
    ForceRebuildingKeyMaps(true);
}

// Restoring replaces any mappings changed on this object with copies of the settings. With false
// the call changes nothing.
void UPlayerInput::ForceRebuildingKeyMaps(bool bRestoreDefaults)
{
    if (bRestoreDefaults)
    {
        const UInputSettings* Settings = GetDefault<UInputSettings>();
        ActionMappings = Settings->ActionMappings;
        AxisMappings = Settings->AxisMappings;
    }
}

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event, float AmountDepressed, [[maybe_unused]] bool bGamepad)
{
    // Float axes must go through InputAxis. The accepted events run from IE_Pressed up to, but not
    // including, IE_Axis; those other than press and release are recorded without changing the
    // key's state.
    if (!Key.IsValid() || Key.IsFloatAxis() || Event < IE_Pressed || Event >= IE_Axis)
    {
        return false;
    }
    FKeyState& State = KeyStateFor(Key);
    if (Event == IE_Pressed)
    {
        State.bDown = true;
        State.Value = AmountDepressed;
    }
    else if (Event == IE_Released)
    {
        State.bDown = false;
        State.Value = 0.f;
    }
    // Events are kept apart from the state, so a press and release within one frame can both fire
    // although bDown ends up false.
    FrameEvents.Add({Key, Event});
    return true;
}

bool UPlayerInput::InputAxis(FKey Key, float Delta, [[maybe_unused]] float DeltaTime, [[maybe_unused]] int32 NumSamples,
                             [[maybe_unused]] bool bGamepad)
{
    if (!Key.IsFloatAxis())
    {
        return false;
    }
    FKeyState& State = KeyStateFor(Key);
    // Mouse deltas of 2 and 3 in one frame give 5, while another axis reporting 0.2 and then 0.5
    // ends at 0.5.
    State.Value = IsMouseAxis(Key) ? State.Value + Delta : Delta;
    return true;
}

bool UPlayerInput::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation)
{
    if (Handle >= NumTouchKeys || Type < ETouchType::Began || Type >= ETouchType::NumTypes)
    {
        return false;
    }
    const FKey& Key = TouchKey(Handle);
    const FVector Location(TouchLocation, 0.f);
    // The location is updated for every accepted touch type, but only Began and Ended go on to
    // queue events.
    KeyStateFor(Key).TouchLocation = Location;
    if (Type == ETouchType::Began || Type == ETouchType::Ended)
    {
        const EInputEvent Event = Type == ETouchType::Began ? IE_Pressed : IE_Released;
        // Queued before the touch event, so actions bound to the touch key fire ahead of touch
        // handlers for the same touch.
        InputKey(Key, Event, 1.f, false);
        FrameEvents.Add({Key, Event, true, static_cast<ETouchIndex::Type>(Handle), Location});
    }
    return true;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack,
                                     [[maybe_unused]] float DeltaTime, bool bGamePaused)
{
    FInputStackPass Pass(*this, bGamePaused);
    for (int32 Index = InputComponentStack.Num() - 1; Index >= 0; --Index)
    {
        UInputComponent* Component = InputComponentStack[Index];
        if (!IsValid(Component))
        {
            continue;
        }
        Pass.Collect(*Component);
        // The blocking component has already been collected, so it still gets its input; only
        // those below it are cut off.
        if (Component->bBlockInput)
        {
            break;
        }
    }
    // Input that the handlers give belongs to the next frame.
    EndFrame();
    // EndFrame has already zeroed the mouse axes, so a handler must use the value passed to it:
    // GetKeyValue would return 0 for them here.
    Pass.Fire();
}

bool UPlayerInput::IsPressed(FKey Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->bDown;
}

float UPlayerInput::GetKeyValue(FKey Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State ? State->Value : 0.f;
}

FVector UPlayerInput::GetTouchLocation(FKey TouchKey) const
{
    const FKeyState* State = FindKeyState(TouchKey);
    return State ? State->TouchLocation : FVector::ZeroVector;
}

// Returns null for a key that has had no input yet. The pointer refers into KeyStates and may
// dangle once KeyStateFor adds an entry.
const UPlayerInput::FKeyState* UPlayerInput::FindKeyState(const FKey& Key) const
{
    const auto Found =
        std::find_if(KeyStates.begin(), KeyStates.end(), [&Key](const FKeyState& State) { return State.Key == Key; });
    return Found == KeyStates.end() ? nullptr : &*Found;
}

UPlayerInput::FKeyState& UPlayerInput::KeyStateFor(const FKey& Key)
{
    if (const FKeyState* State = FindKeyState(Key))
    {
        return const_cast<FKeyState&>(*State);
    }
    return KeyStates[KeyStates.Add({Key})];
}

// Button states survive the frame, so a held key stays pressed until its release arrives.
void UPlayerInput::EndFrame()
{
    FrameEvents.Empty();
    for (FKeyState& State : KeyStates)
    {
        if (IsMouseAxis(State.Key))
        {
            State.Value = 0.f;
        }
    }
}
