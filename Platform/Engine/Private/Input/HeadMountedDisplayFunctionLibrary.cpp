#include "HeadMountedDisplayFunctionLibrary.h"

#include "Testing/HeadMountedDisplayTesting.h"

namespace
{
std::vector<UE::Testing::FHmdReset>& Resets()
{
    static std::vector<UE::Testing::FHmdReset> Recorded;
    return Recorded;
}
} // namespace

void UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(float Yaw, EOrientPositionSelector::Type Options)
{
    Resets().push_back({Yaw, Options});
}

bool UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled()
{
    return false;
}

const std::vector<UE::Testing::FHmdReset>& UE::Testing::HeadMountedDisplayResets()
{
    return Resets();
}

void UE::Testing::ClearHeadMountedDisplayResets()
{
    Resets().clear();
}
