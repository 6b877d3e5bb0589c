#pragma once

#include "WindowsTestHooks.h"

#include <atomic>
#include <mutex>

namespace fenwold::windows
{
/** What the test hooks (the WindowsLayerTesting library) set and the layer's calls read. */
struct HookState
{
    std::atomic<bool> memoryStatusExLookupFails{false};
    std::atomic<bool> memoryStatusExFails{false};
    std::atomic<bool> physicalOverrideSet{false};
    std::mutex physicalOverrideMutex;
    testing::PhysicalMemory physicalOverride;
};

HookState& Hooks();
} // namespace fenwold::windows
