// Linux's memory accounting, in the terms of the Windows memory-status structures.
#pragma once

#include <cstdint>
#include <optional>

namespace fenwold::windows
{

struct MemoryFigures
{
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availVirtual = 0;
};

/** The latest figures in bytes, re-read when older than 10 ms; nothing when /proc cannot be read. */
std::optional<MemoryFigures> CurrentMemoryFigures();

/** Coarser figures from sysinfo, for the query that cannot fail. */
MemoryFigures SysinfoMemoryFigures();

} // namespace fenwold::windows
