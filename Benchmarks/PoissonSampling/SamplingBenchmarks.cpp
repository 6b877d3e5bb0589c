// The sampling library on the CPU layer: stage breakdown of one uniform call, thread scaling of the deep call, and
// its peak memory against the sum of the call's allocations.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <CudaLayer/TestHooks.h>

#include "PoissonSampling.h"
#include "StagedCall.h"

namespace
{
struct CallCase
{
    const char* name;
    float4 area;
    int minDistance;
    int tries;
};

const CallCase kDefaultSubSpace{"default", {-1000, 1000, 1000, -1000}, 30, 30};
const CallCase kDeep{"deep", {0, 0, 3000, 3000}, 10, 30};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<long long> LaunchSequence(const std::vector<fenwold::cuda::LaunchRecord>& launches)
{
    std::vector<long long> sequence;
    for (const fenwold::cuda::LaunchRecord& launch : launches)
    {
        sequence.push_back(static_cast<long long>(launch.kernel.size()));
        sequence.push_back(launch.grid.x);
        sequence.push_back(launch.block.x);
        for (size_t i = launch.kernel == "Setup_rand" ? 1 : 0; i < launch.integerArguments.size(); ++i)
        {
            sequence.push_back(launch.integerArguments[i]);
        }
    }
    return sequence;
}

// The staged call must launch exactly what the entry point launches, or its figures mean nothing.
bool StagesMatchTheEntryPoint(const CallCase& c)
{
    std::vector<float> xy;
    std::vector<long long> whole;
    {
        fenwold::cuda::LaunchRecorder recorder;
        SamplePoissonDisk(&xy, c.minDistance, c.tries, c.area);
        whole = LaunchSequence(recorder.launches());
    }
    fenwold::cuda::LaunchRecorder recorder;
    StagedCall call(c.area, c.minDistance, c.tries);
    call.SetUp();
    for (int level = 0; level < call.Depth(); ++level)
    {
        call.GrowLevel(level);
    }
    call.DownloadAndRelease(&xy);
    return LaunchSequence(recorder.launches()) == whole;
}

/** Counters: milliseconds of set-up, of each level (level0 is the root launch) and of the download. */
void StageBreakdown(benchmark::State& state, const CallCase& c)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned>(state.range(0)));
    if (!StagesMatchTheEntryPoint(c))
    {
        state.SkipWithError("the staged call does not launch what SamplePoissonDisk launches");
        return;
    }
    StagedCall call(c.area, c.minDistance, c.tries);
    std::vector<double> levelSeconds(static_cast<size_t>(call.Depth()), 0.0);
    double setUpSeconds = 0.0;
    double downloadSeconds = 0.0;
    size_t points = 0;
    for (auto _ : state)
    {
        std::vector<float> xy;
        Clock::time_point start = Clock::now();
        call.SetUp();
        setUpSeconds += SecondsSince(start);
        for (int level = 0; level < call.Depth(); ++level)
        {
            start = Clock::now();
            call.GrowLevel(level);
            levelSeconds[static_cast<size_t>(level)] += SecondsSince(start);
        }
        start = Clock::now();
        call.DownloadAndRelease(&xy);
        downloadSeconds += SecondsSince(start);
        points += xy.size() / 2;
    }
    const auto perIteration = [&state](double seconds)
    { return benchmark::Counter(seconds * 1000.0, benchmark::Counter::kAvgIterations); };
    state.counters["setup_ms"] = perIteration(setUpSeconds);
    for (size_t level = 0; level < levelSeconds.size(); ++level)
    {
        state.counters["level" + std::to_string(level) + "_ms"] = perIteration(levelSeconds[level]);
    }
    state.counters["download_ms"] = perIteration(downloadSeconds);
    state.counters["points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
    fenwold::cuda::setWorkerCount(0);
}

/** The whole entry point on the given number of workers (0: one per hardware thread). */
void WholeCall(benchmark::State& state, const CallCase& c)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned>(state.range(0)));
    size_t points = 0;
    for (auto _ : state)
    {
        std::vector<float> xy;
        SamplePoissonDisk(&xy, c.minDistance, c.tries, c.area);
        points += xy.size() / 2;
    }
    state.counters["points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
    fenwold::cuda::setWorkerCount(0);
}

/** Counter speedup: the call's time on one worker over its time on every worker, measured in the same iterations. */
void ThreadScaling(benchmark::State& state, const CallCase& c)
{
    double oneWorker = 0.0;
    double allWorkers = 0.0;
    for (auto _ : state)
    {
        for (const unsigned workers : {1u, 0u})
        {
            fenwold::cuda::setWorkerCount(workers);
            std::vector<float> xy;
            const Clock::time_point start = Clock::now();
            SamplePoissonDisk(&xy, c.minDistance, c.tries, c.area);
            (workers == 1 ? oneWorker : allWorkers) += SecondsSince(start);
        }
    }
    fenwold::cuda::setWorkerCount(0);
    state.counters["workers"] = fenwold::cuda::workerCount();
    state.counters["speedup"] = oneWorker / allWorkers;
}

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(field, 0) == 0)
        {
            return std::atol(line.c_str() + std::string(field).size());
        }
    }
    return 0;
}

// Writing 5 to clear_refs starts a new peak resident set size.
void RestartPeakResidentSize()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

/** Counters: the call's peak device bytes and peak resident growth, against the sum of its allocations (random
 *  states, slot array, nodes made, flat download buffer, host copy of the tree). A first call beforehand starts the
 *  workers, whose stacks are no part of a call. */
void PeakMemory(benchmark::State& state, const CallCase& c)
{
    double ratio = 0.0;
    double deviceRatio = 0.0;
    double tableMegabytes = 0.0;
    std::vector<float> warmUp;
    SamplePoissonDisk(&warmUp, c.minDistance, c.tries, c.area);
    for (auto _ : state)
    {
        std::vector<float> xy;
        fenwold::cuda::resetPeakDeviceBytes();
        RestartPeakResidentSize();
        const long residentBefore = StatusKilobytes("VmRSS:");
        size_t heapBytes = 0;
        {
            StagedCall call(c.area, c.minDistance, c.tries);
            call.SetUp();
            for (int level = 0; level < call.Depth(); ++level)
            {
                call.GrowLevel(level);
            }
            heapBytes = fenwold::cuda::deviceMemoryCounters().heapBytes;
            const double n = call.NodeCount();
            const double deviceTable = n * sizeof(curandStateXORWOW) + n * sizeof(quadNode*) +
                                       static_cast<double>(heapBytes) + n * sizeof(quadNode);
            const double table = deviceTable + n * sizeof(quadNode);
            call.DownloadAndRelease(&xy);
            const double peakDevice = static_cast<double>(fenwold::cuda::deviceMemoryCounters().peakBytes);
            const double peakResident = 1024.0 * static_cast<double>(StatusKilobytes("VmHWM:") - residentBefore);
            deviceRatio = peakDevice / deviceTable;
            ratio = peakResident / table;
            tableMegabytes = table / 1e6;
        }
    }
    state.counters["table_MB"] = tableMegabytes;
    state.counters["device_peak_ratio"] = deviceRatio;
    state.counters["resident_peak_ratio"] = ratio;
}

void Register(const CallCase& c, bool smoke)
{
    const std::string name = c.name;
    benchmark::RegisterBenchmark(("StageBreakdown/" + name).c_str(), StageBreakdown, c)
        ->Arg(0)
        ->ArgName("workers")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const long workers : {1L, 0L})
    {
        benchmark::RegisterBenchmark(("WholeCall/" + name).c_str(), WholeCall, c)
            ->Arg(workers)
            ->ArgName("workers")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    if (!smoke)
    {
        benchmark::RegisterBenchmark(("ThreadScaling/" + name).c_str(), ThreadScaling, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark(("PeakMemory/" + name).c_str(), PeakMemory, c)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char** argv)
{
    // Large blocks always come from fresh pages and go back when freed, so that a call's resident growth is its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    const bool smoke = std::getenv("FENWOLD_BENCH_SMOKE") != nullptr;
    Register(kDefaultSubSpace, smoke);
    if (!smoke)
    {
        Register(kDeep, smoke);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
