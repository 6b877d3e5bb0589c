// GlobalMemoryStatusEx and GlobalMemoryStatus over Linux's memory accounting.
#include <windows.h>

#include "HookState.h"
#include "MemoryFigures.h"

namespace fenwold::windows
{
// The one hook state, created on first use; the test hooks write it and the calls below read it.
HookState& Hooks()
{
    static HookState hooks;
    return hooks;
}

namespace
{

// Replaces the physical figures only; page-file and virtual figures stay the machine's own.
MemoryFigures WithTestOverride(MemoryFigures figures)
{
    HookState& hooks = Hooks();
    if (hooks.physicalOverrideSet.load(std::memory_order_acquire))
    {
        // The lock makes total and available come from the same SetPhysicalMemoryOverride call.
        const std::lock_guard lock(hooks.physicalOverrideMutex);
        figures.totalPhys = hooks.physicalOverride.totalBytes;
        figures.availPhys = hooks.physicalOverride.availableBytes;
    }
    return figures;
}

// Used share of physical memory, rounded down: 16 GB in total with 5 GB available gives 11 * 100 /
// 16 = 68. The early return avoids a division by zero, and an unsigned wrap when an override
// reports more available than total.
DWORD MemoryLoadPercent(const MemoryFigures& figures)
{
    if (figures.totalPhys == 0 || figures.availPhys >= figures.totalPhys)
    {
        return 0;
    }
    return static_cast<DWORD>((figures.totalPhys - figures.availPhys) * 100 / figures.totalPhys);
}

} // namespace

} // namespace fenwold::windows

using fenwold::windows::MemoryFigures;

BOOL WINAPI GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer)
{
    // The caller must fill in dwLength beforehand. Every failure returns before the first write,
    // so the buffer is then unchanged.
    if (lpBuffer == nullptr || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX) ||
        fenwold::windows::Hooks().memoryStatusExFails.load())
    {
        return FALSE;
    }
    const auto read = fenwold::windows::CurrentMemoryFigures();
    if (!read)
    {
        return FALSE;
    }
    // The override applies to a successful reading only; it does not turn a failed one into TRUE.
    const MemoryFigures figures = fenwold::windows::WithTestOverride(*read);
    lpBuffer->dwMemoryLoad = fenwold::windows::MemoryLoadPercent(figures);
    lpBuffer->ullTotalPhys = figures.totalPhys;
    lpBuffer->ullAvailPhys = figures.availPhys;
    lpBuffer->ullTotalPageFile = figures.totalPageFile;
    lpBuffer->ullAvailPageFile = figures.availPageFile;
    lpBuffer->ullTotalVirtual = figures.totalVirtual;
    lpBuffer->ullAvailVirtual = figures.availVirtual;
    lpBuffer->ullAvailExtendedVirtual = 0;
    return TRUE;
}

void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer)
{
    if (lpBuffer == nullptr)
    {
        return;
    }
    const auto read = fenwold::windows::CurrentMemoryFigures();
    // This call has no way to report failure, so sysinfo steps in when /proc gives nothing. The
    // override applies to either source.
    const MemoryFigures figures =
        fenwold::windows::WithTestOverride(read ? *read : fenwold::windows::SysinfoMemoryFigures());
    lpBuffer->dwLength = sizeof(MEMORYSTATUS);
    lpBuffer->dwMemoryLoad = fenwold::windows::MemoryLoadPercent(figures);
    lpBuffer->dwTotalPhys = figures.totalPhys;
    lpBuffer->dwAvailPhys = figures.availPhys;
    lpBuffer->dwTotalPageFile = figures.totalPageFile;
    lpBuffer->dwAvailPageFile = figures.availPageFile;
    lpBuffer->dwTotalVirtual = figures.totalVirtual;
    lpBuffer->dwAvailVirtual = figures.availVirtual;
}
