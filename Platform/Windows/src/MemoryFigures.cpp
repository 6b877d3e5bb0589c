/*
 * Turns Linux's memory accounting into byte figures for the memory-status calls.
 * CurrentMemoryFigures goes through one process-wide MemoryReader, which holds two /proc files
 * open and answers from a cached reading, under a mutex, until that reading is too old. A fresh
 * reading takes physical memory and swap from meminfo, and address space from the resource limit
 * and the process's own size. SysinfoMemoryFigures bypasses both reader and cache and asks the
 * kernel directly, so it works without /proc.
 */
#include "MemoryFigures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace fenwold::windows
{
namespace
{

constexpr std::int64_t RefreshIntervalNs = 10'000'000;

#if defined(__x86_64__)
constexpr std::uint64_t UserAddressSpace = (std::uint64_t{1} << 47) - 4096;
#else
constexpr std::uint64_t UserAddressSpace = std::uint64_t{1} << 48;
#endif

// A monotonic clock keeps wall-clock changes from disturbing the cache's age. The coarse variant
// advances only with the kernel's tick, which is fine enough for an interval of milliseconds.
std::int64_t CoarseNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

/** Reads the whole of a small /proc file into buffer; its text, or nothing on failure. */
template <std::size_t N> std::optional<std::string_view> ReadProcFile(int fd, std::array<char, N>& buffer)
{
    if (fd < 0)
    {
        return std::nullopt;
    }
    // Reading at offset 0 each time gets fresh contents through the same descriptor, with no seek.
    // One byte is held back so that a zero-filled buffer stays null-terminated, which strtoull in
    // ProcessVirtualBytes depends on.
    const ssize_t length = pread(fd, buffer.data(), buffer.size() - 1, 0);
    if (length <= 0)
    {
        return std::nullopt;
    }
    return std::string_view(buffer.data(), static_cast<std::size_t>(length));
}

/** The value of a "Name:   123 kB" line in bytes. */
std::optional<std::uint64_t> MeminfoBytes(std::string_view text, std::string_view name)
{
    std::size_t at = 0;
    while (at < text.size())
    {
        // find gives npos on a last line without a newline; min turns that into the end of the
        // text.
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, lineEnd - at);
        // The colon must follow at once, so a search for "Swap" would not stop at "SwapTotal:".
        // The size test comes first to keep the index in range.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':')
        {
            std::string_view number = line.substr(name.size() + 1);
            // from_chars does not skip blanks itself, and it stops at the blank before "kB".
            // "MemTotal:   16 kB" thus yields 16, returned as 16384.
            number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
            std::uint64_t kibibytes = 0;
            if (std::from_chars(number.data(), number.data() + number.size(), kibibytes).ec != std::errc())
            {
                return std::nullopt;
            }
            return kibibytes * 1024;
        }
        at = lineEnd + 1;
    }
    return std::nullopt;
}

std::uint64_t TotalVirtualBytes()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    {
        return std::min<std::uint64_t>(limit.rlim_cur, UserAddressSpace);
    }
    return UserAddressSpace;
}

class MemoryReader
{
public:
    // A failed open leaves a negative descriptor, which ReadProcFile later reports as no text, so
    // nothing is checked here.
    MemoryReader()
        : meminfoFd(open("/proc/meminfo", O_RDONLY | O_CLOEXEC)),
          statmFd(open("/proc/self/statm", O_RDONLY | O_CLOEXEC))
    {
    }

    std::optional<MemoryFigures> Current()
    {
        const std::lock_guard lock(mutex);
        const std::int64_t now = CoarseNowNs();
        // A failed reading leaves cached empty, so the next query tries again at once instead of
        // waiting out the interval.
        if (!cached || now - lastReadNs >= RefreshIntervalNs)
        {
            cached = Read();
            lastReadNs = now;
        }
        return cached;
    }

private:
    std::optional<MemoryFigures> Read()
    {
        std::array<char, 16384> text{};
        const auto meminfo = ReadProcFile(meminfoFd, text);
        if (!meminfo)
        {
            return std::nullopt;
        }
        const auto total = MeminfoBytes(*meminfo, "MemTotal");
        const auto available = MeminfoBytes(*meminfo, "MemAvailable");
        if (!total || !available)
        {
            return std::nullopt;
        }
        MemoryFigures figures;
        figures.totalPhys = *total;
        figures.availPhys = *available;
        // A missing swap line counts as no swap, whereas the two physical figures above are
        // required.
        figures.totalPageFile = *total + MeminfoBytes(*meminfo, "SwapTotal").value_or(0);
        figures.availPageFile = *available + MeminfoBytes(*meminfo, "SwapFree").value_or(0);
        figures.totalVirtual = TotalVirtualBytes();
        // The process can be larger than a limit lowered after it started; min then gives 0
        // instead of an unsigned wrap-around.
        figures.availVirtual = figures.totalVirtual - std::min(figures.totalVirtual, ProcessVirtualBytes());
        return figures;
    }

    std::uint64_t ProcessVirtualBytes()
    {
        std::array<char, 256> text{};
        const auto statm = ReadProcFile(statmFd, text);
        if (!statm)
        {
            return 0;
        }
        // The first number in statm is the total program size in pages: 2500 pages of 4096 bytes
        // make 10,240,000 bytes.
        const std::uint64_t pages = std::strtoull(text.data(), nullptr, 10);
        return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    }

    int meminfoFd;
    int statmFd;
    std::mutex mutex;
    std::optional<MemoryFigures> cached;
    std::int64_t lastReadNs = 0;
};

} // namespace

std::optional<MemoryFigures> CurrentMemoryFigures()
{
    static MemoryReader reader;
    return reader.Current();
}

MemoryFigures SysinfoMemoryFigures()
{
    struct sysinfo info
    {
    };
    sysinfo(&info);
    const std::uint64_t unit = info.mem_unit;
    MemoryFigures figures;
    figures.totalPhys = info.totalram * unit;
    // The counts are in units of mem_unit bytes. Page cache is not included, so this usually reads
    // lower than MemAvailable.
    figures.availPhys = (info.freeram + info.bufferram) * unit;
    figures.totalPageFile = figures.totalPhys + info.totalswap * unit;
    figures.availPageFile = figures.availPhys + info.freeswap * unit;
    // Without /proc the process's own size is unknown too.
    figures.totalVirtual = TotalVirtualBytes();
    figures.availVirtual = figures.totalVirtual;
    return figures;
}

} // namespace fenwold::windows
