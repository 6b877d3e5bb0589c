// The Windows layer's test hooks, in a library that only tests and benchmarks link.
#include "HookState.h"

namespace fenwold::windows::testing
{
void SetMemoryStatusExLookupFails(bool fails)
{
    Hooks().memoryStatusExLookupFails.store(fails);
}

void SetMemoryStatusExFails(bool fails)
{
    Hooks().memoryStatusExFails.store(fails);
}

void SetPhysicalMemoryOverride(std::optional<PhysicalMemory> figures)
{
    HookState& hooks = Hooks();
    const std::lock_guard lock(hooks.physicalOverrideMutex);
    hooks.physicalOverride = figures.value_or(PhysicalMemory{});
    hooks.physicalOverrideSet.store(figures.has_value(), std::memory_order_release);
}

void ResetWindowsHooks()
{
    SetMemoryStatusExLookupFails(false);
    SetMemoryStatusExFails(false);
    SetPhysicalMemoryOverride(std::nullopt);
}
} // namespace fenwold::windows::testing
