/*
 * Appends each orientation reset's yaw and option to a recorded list, and always reports the
 * headset as disabled.
 */
#include "HeadMountedDisplayFunctionLibrary.h"

#include "EngineLayer/HookState.h"

void UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(float Yaw, EOrientPositionSelector::Type Options)
{
    fenwold::engine::RecordedHmdResets().push_back({Yaw, Options});
}

bool UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled()
{
    return false;
}
