// GlobalMemoryStatusEx and GlobalMemoryStatus over Linux's memory accounting.
#include <windows.h>

#include "MemoryFigures.h"
#include "WindowsTestHooks.h"

#include <atomic>
#include <mutex>

namespace fenwold::windows
{
namespace
{

std::atomic<bool> memoryStatusExFails{false};
std::atomic<bool> physicalOverrideSet{false};
std::mutex physicalOverrideMutex;
testing::PhysicalMemory physicalOverride;

MemoryFigures WithTestOverride(MemoryFigures figures)
{
    if (physicalOverrideSet.load(std::memory_order_acquire))
    {
        const std::lock_guard lock(physicalOverrideMutex);
        figures.totalPhys = physicalOverride.totalBytes;
        figures.availPhys = physicalOverride.availableBytes;
    }
    return figures;
}

DWORD MemoryLoadPercent(const MemoryFigures& figures)
{
    if (figures.totalPhys == 0 || figures.availPhys >= figures.totalPhys)
    {
        return 0;
    }
    return static_cast<DWORD>((figures.totalPhys - figures.availPhys) * 100 / figures.totalPhys);
}

} // namespace

namespace testing
{

void SetMemoryStatusExFails(bool fails)
{
    memoryStatusExFails.store(fails);
}

void SetPhysicalMemoryOverride(std::optional<PhysicalMemory> figures)
{
    const std::lock_guard lock(physicalOverrideMutex);
    physicalOverride = figures.value_or(PhysicalMemory{});
    physicalOverrideSet.store(figures.has_value(), std::memory_order_release);
}

} // namespace testing
} // namespace fenwold::windows

using fenwold::windows::MemoryFigures;

BOOL WINAPI GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer)
{
    if (lpBuffer == nullptr || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX) ||
        fenwold::windows::memoryStatusExFails.load())
    {
        return FALSE;
    }
    const auto read = fenwold::windows::CurrentMemoryFigures();
    if (!read)
    {
        return FALSE;
    }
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
