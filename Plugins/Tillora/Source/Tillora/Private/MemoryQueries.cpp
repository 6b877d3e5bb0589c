/*
 * Reports the physical and virtual memory of the machine in whole megabytes. Each public query
 * asks the system anew through QueryMemory, so two calls in a row may differ. A failed query gives
 * 0, which a caller cannot tell from a true zero. The virtual figures describe the address space
 * of the calling process, not the size of the page file.
 */
#include "GrassRendering.h"

#include <windows.h>

namespace
{
/** The four figures the queries report, in bytes. */
struct FMemoryFigures
{
    // QueryMemory fills the four members by position, so their order must match its brace lists.
    uint64 TotalPhysical = 0;
    uint64 AvailablePhysical = 0;
    uint64 TotalVirtual = 0;
    uint64 AvailableVirtual = 0;
};

/** Asks the system anew: GlobalMemoryStatusEx when kernel32 has it, else GlobalMemoryStatus. False when the
 *  extended query fails. */
bool QueryMemory(FMemoryFigures& Figures)
{
    using FGlobalMemoryStatusEx = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
    const HMODULE Kernel = LoadLibraryW(L"kernel32.dll");
    // Looked up at run time so that the program also starts where kernel32 lacks the function.
    const FARPROC StatusEx = GetProcAddress(Kernel, "GlobalMemoryStatusEx");
    if (StatusEx)
    {
        MEMORYSTATUSEX Status;
        // The system checks this size to recognise the structure, and the call fails if it is not
        // set.
        Status.dwLength = sizeof(Status);
        if (!reinterpret_cast<FGlobalMemoryStatusEx>(StatusEx)(&Status))
        {
            return false;
        }
        Figures = {Status.ullTotalPhys, Status.ullAvailPhys, Status.ullTotalVirtual, Status.ullAvailVirtual};
        return true;
    }
    MEMORYSTATUS Status;
    Status.dwLength = sizeof(Status);
    GlobalMemoryStatus(&Status);
    Figures = {Status.dwTotalPhys, Status.dwAvailPhys, Status.dwTotalVirtual, Status.dwAvailVirtual};
    return true;
}

/** Whole megabytes of each term, summed; the low 32 bits. */
int32 Megabytes(uint64 Bytes, uint64 MoreBytes = 0)
{
    // Shifting by 20 divides by 1048576. Each term is cut on its own, so 1.5 MB and 1.5 MB add up
    // to 2, not 3.
    return static_cast<int32>(static_cast<uint32>((Bytes >> 20) + (MoreBytes >> 20)));
}
} // namespace

int32 UGrassRendering::GetAvailableRamMB()
{
    FMemoryFigures Figures;
    return QueryMemory(Figures) ? Megabytes(Figures.AvailablePhysical) : 0;
}

int32 UGrassRendering::GetTotalRamMB()
{
    FMemoryFigures Figures;
    return QueryMemory(Figures) ? Megabytes(Figures.TotalPhysical) : 0;
}

int32 UGrassRendering::GetAvailableRamAndVirtualMB()
{
    FMemoryFigures Figures;
    return QueryMemory(Figures) ? Megabytes(Figures.AvailablePhysical, Figures.AvailableVirtual) : 0;
}

int32 UGrassRendering::GetTotalRamAndVirtualMB()
{
    FMemoryFigures Figures;
    return QueryMemory(Figures) ? Megabytes(Figures.TotalPhysical, Figures.TotalVirtual) : 0;
}
