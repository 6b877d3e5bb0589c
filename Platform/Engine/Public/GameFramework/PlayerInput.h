// Engine layer: UPlayerInput, a player's key state and the processing of its input stack.
// [x] action and axis mappings (from the input settings), key state from button events, analog values and touches,
//     ProcessInputStack: action bindings on the pressed / released (repeat, double-click) events of a mapped key,
//     with the mapping's modifiers held; touch bindings on touches that began / ended; then every axis binding
//     with the sum of its mapped keys' values times their scales; the last component first, bBlockInput,
//     bConsumeInput, bExecuteWhenPaused; mouse axes as per-frame deltas, gamepad sticks held
// [ ] dead zones, sensitivity and inversion, axis properties, key bindings, gestures, chords with blocking,
//     engine-defined mappings, debug exec commands, timing of events within a frame
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class UInputComponent;

struct FInputActionKeyMapping
{
    FName ActionName;
    FKey Key;
    /** The modifiers that must be held (either side) for the key to trigger the action. */
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;
    bool bCmd = false;

    friend bool operator==(const FInputActionKeyMapping& A, const FInputActionKeyMapping& B)
    {
        return A.ActionName == B.ActionName && A.Key == B.Key && A.bShift == B.bShift && A.bCtrl == B.bCtrl &&
               A.bAlt == B.bAlt && A.bCmd == B.bCmd;
    }
};

struct FInputAxisKeyMapping
{
    FName AxisName;
    FKey Key;
    /** The key's value is multiplied by this before it joins the axis's sum. */
    float Scale = 1.f;

    friend bool operator==(const FInputAxisKeyMapping& A, const FInputAxisKeyMapping& B)
    {
        return A.AxisName == B.AxisName && A.Key == B.Key && A.Scale == B.Scale;
    }
};

class UPlayerInput : public UObject
{
    GENERATED_BODY()
public:
    /** Takes the mappings of the input settings' default object. */
    UPlayerInput();

    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    /** Takes the input settings' mappings again (layer: the mappings are always read directly, so without
     *  bRestoreDefaults nothing changes). */
    void ForceRebuildingKeyMaps(bool bRestoreDefaults = false);

    /** A button key went down (IE_Pressed, holding the value AmountDepressed, 1 for a digital button) or up
     *  (IE_Released); IE_Repeat and IE_DoubleClick are recorded as events only. False for an invalid key, a float
     *  axis or IE_Axis. */
    bool InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad);
    /** An analog key's value this frame (MouseX/MouseY: the frame's delta, summed over calls and used once;
     *  gamepad sticks: held until changed). False for a key that is not a float axis. */
    bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);
    /** layer: a touch (Handle 0 to 9: Touch1 to Touch10) began, moved or ended at a screen location; began and
     *  ended also press and release the touch key. False for another handle or type. */
    bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation);

    /** Fires the stack's bindings for this frame's events and values (the last component first: highest
     *  priority), then clears the frame's events and the mouse deltas. Actions and touches in event order, then
     *  every axis binding with its value (0 when no mapped key contributes). */
    void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused);

    bool IsPressed(FKey Key) const;
    /** A button's amount while held (0 when up), an axis's current value. */
    float GetKeyValue(FKey Key) const;
    /** layer: the screen location of a touch key's last event, (0, 0, 0) before any. */
    FVector GetTouchLocation(FKey TouchKey) const;

private:
    struct FKeyState
    {
        FKey Key;
        float Value = 0.f;
        bool bDown = false;
        FVector TouchLocation = FVector::ZeroVector;
    };
    /** An event of this frame; touch events also carry the finger and location. */
    struct FFrameEvent
    {
        FKey Key;
        EInputEvent Event = IE_Pressed;
        bool bTouch = false;
        ETouchIndex::Type FingerIndex = ETouchIndex::Touch1;
        FVector Location = FVector::ZeroVector;
    };
    friend struct FInputStackPass;

    const FKeyState* FindKeyState(const FKey& Key) const;
    FKeyState& KeyStateFor(const FKey& Key);
    void EndFrame();

    TArray<FKeyState> KeyStates;
    TArray<FFrameEvent> FrameEvents;
};
