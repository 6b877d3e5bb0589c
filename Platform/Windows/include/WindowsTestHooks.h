// Test hooks of the Windows layer: make its calls fail or report chosen figures.
//
// [x] failing lookup of GlobalMemoryStatusEx, failing GlobalMemoryStatusEx, fixed physical-memory figures
// [ ] failing LoadLibraryW, failing GlobalMemoryStatus (it cannot fail)
#pragma once

#include <cstdint>
#include <optional>

namespace fenwold::windows::testing
{

/** While set, GetProcAddress finds no "GlobalMemoryStatusEx", so callers take the GlobalMemoryStatus path. */
void SetMemoryStatusExLookupFails(bool fails);

/** While set, GlobalMemoryStatusEx returns FALSE and leaves the buffer untouched. */
void SetMemoryStatusExFails(bool fails);

struct PhysicalMemory
{
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

/** While set, both memory queries report these physical figures instead of the machine's. */
void SetPhysicalMemoryOverride(std::optional<PhysicalMemory> figures);

/** Clears every hook above. */
void ResetWindowsHooks();

} // namespace fenwold::windows::testing
