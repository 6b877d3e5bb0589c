// Cost of one memory query as the plug-in makes it: once per turf.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace
{

// The library and function lookups sit inside the loop on purpose of the measurement: each
// iteration pays for them as well as for the query.
void BM_PluginMemoryQuery(benchmark::State& state)
{
    typedef BOOL(WINAPI * MemoryStatusExFn)(LPMEMORYSTATUSEX);
    for (auto _ : state)
    {
        HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
        auto memoryStatusEx = reinterpret_cast<MemoryStatusExFn>(GetProcAddress(kernel32, "GlobalMemoryStatusEx"));
        MEMORYSTATUSEX status{};
        // GlobalMemoryStatusEx requires the structure's size to be set beforehand and fails
        // without it.
        status.dwLength = sizeof(status);
        benchmark::DoNotOptimize(memoryStatusEx(&status));
        benchmark::DoNotOptimize(status.ullAvailPhys);
    }
}
BENCHMARK(BM_PluginMemoryQuery);

// The older call is linked directly and needs no size field, so only the query itself is timed.
void BM_LegacyMemoryQuery(benchmark::State& state)
{
    for (auto _ : state)
    {
        MEMORYSTATUS status{};
        GlobalMemoryStatus(&status);
        benchmark::DoNotOptimize(status.dwAvailPhys);
    }
}
BENCHMARK(BM_LegacyMemoryQuery);

// The uncached cost that a query pays once per refresh interval.
void BM_ProcMeminfoRead(benchmark::State& state)
{
    // Opened once outside the loop. pread at offset 0 rereads from the start each time without a
    // seek, leaving open and close untimed.
    const int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    std::array<char, 16384> buffer{};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pread(fd, buffer.data(), buffer.size(), 0));
    }
    close(fd);
}
BENCHMARK(BM_ProcMeminfoRead);

void BM_CrtRand(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rand());
    }
}
BENCHMARK(BM_CrtRand);

} // namespace

BENCHMARK_MAIN();
