// The head-mounted-display test hooks, in a library that only tests and benchmarks link.
#include "EngineLayer/HeadMountedDisplayTesting.h"

#include "EngineLayer/HookState.h"

namespace fenwold::engine::testing
{
const std::vector<FHmdReset>& HeadMountedDisplayResets()
{
    return RecordedHmdResets();
}

void ClearHeadMountedDisplayResets()
{
    RecordedHmdResets().clear();
}
} // namespace fenwold::engine::testing
