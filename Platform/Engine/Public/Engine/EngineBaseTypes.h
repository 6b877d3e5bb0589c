// Engine layer: tick functions, the kinds of world tick and input events.
// [x] ELevelTick, EInputEvent, FTickFunction (bCanEverTick, bStartWithTickEnabled, enabling, registration while in
// play),
//     FActorTickFunction, FActorComponentTickFunction
// [ ] tick groups, prerequisites, intervals, ticking on other threads
#pragma once

#include "CoreMinimal.h"

enum ELevelTick
{
    /** Advances the clock only. */
    LEVELTICK_TimeOnly = 0,
    LEVELTICK_ViewportsOnly = 1,
    /** Advances the clock and ticks actors and components. */
    LEVELTICK_All = 2,
    /** Paused: the clock stands and nothing ticks. */
    LEVELTICK_PauseTick = 3,
};

/** What happened to a key or touch. */
enum EInputEvent
{
    IE_Pressed = 0,
    IE_Released = 1,
    IE_Repeat = 2,
    IE_DoubleClick = 3,
    IE_Axis = 4,
    IE_MAX = 5,
};

struct FTickFunction
{
    /** Whether the owner ticks at all; set in its constructor. */
    bool bCanEverTick = false;
    /** Whether ticking starts enabled when the owner begins play. */
    bool bStartWithTickEnabled = true;

    void SetTickFunctionEnable(bool bInEnabled) { bTickEnabled = bInEnabled; }
    bool IsTickFunctionEnabled() const { return bTickEnabled; }
    /** Registered from the owner's begin play to its end play, when it can ever tick. */
    bool IsTickFunctionRegistered() const { return bRegistered; }
    /** Registration as begin play does it: disables the function unless it starts enabled. */
    void RegisterTickFunction();
    void UnRegisterTickFunction() { bRegistered = false; }
    /** Registered, enabled and able to tick. */
    bool ShouldTick() const { return bCanEverTick && bRegistered && bTickEnabled; }

private:
    bool bTickEnabled = true;
    bool bRegistered = false;
};

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};
