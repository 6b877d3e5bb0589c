// Engine layer, for tests (the EngineTesting library): the head-mounted-display resets that were asked for.
// [x] every ResetOrientationAndPosition call since the last clear, in order
#pragma once

#include "HeadMountedDisplayFunctionLibrary.h"

#include <vector>

namespace fenwold::engine::testing
{
struct FHmdReset
{
    float Yaw;
    EOrientPositionSelector::Type Options;
};

const std::vector<FHmdReset>& HeadMountedDisplayResets();
void ClearHeadMountedDisplayResets();
} // namespace fenwold::engine::testing
