// Engine layer: the head-mounted-display functions, without a device.
// [x] ResetOrientationAndPosition (recorded for tests, no other effect: there is no device),
//     IsHeadMountedDisplayEnabled (false)
// [ ] devices, tracking, stereo rendering, the library's other functions
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

namespace EOrientPositionSelector
{
enum Type
{
    Orientation,
    Position,
    OrientationAndPosition
};
}

class UHeadMountedDisplayFunctionLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()
public:
    /** Resets the device's orientation (to Yaw, in degrees) and position, as Options selects; no device here. */
    static void ResetOrientationAndPosition(
        float Yaw = 0.f, EOrientPositionSelector::Type Options = EOrientPositionSelector::OrientationAndPosition);
    /** False: no device. */
    static bool IsHeadMountedDisplayEnabled();
};
