// The sampling library on the CPU layer: stage breakdown of one uniform call (through the library's own stages), the
// small levels on one worker against every worker, thread scaling, and peak memory against the call's allocations.
#include <algorithm>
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
#include "SamplingPipeline.h"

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
// Deepest cells narrower than the minimum distance: most of the last level's sectors stay empty after all tries.
const CallCase kNarrowCells{"narrow_cells", {0, 0, 2000, 2000}, 10, 30};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/** One uniform call run through the library's own stages, as SamplePoissonDisk runs them. */
class StagedCall
{
public:
    StagedCall(const CallCase& c) : tree(PlanTree(c.area, c.minDistance)), launches{c.minDistance, c.tries} {}

    int Depth() const { return tree.depth; }
    int NodeCount() const { return tree.nodeCount; }

    void SetUp()
    {
        SelectDevice();
        SetUpTree(&tree);
    }
    void Grow(int level) { GrowLevel(launches, tree, level); }
    void Finish(std::vector<float>* xy) { FinishSampling(tree, xy); }

private:
    DeviceTree tree;
    UniformLaunches launches;
};

/** Counters: milliseconds of set-up, of each level (level0 is the root launch) and of the download. */
void StageBreakdown(benchmark::State& state, const CallCase& c)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned>(state.range(0)));
    StagedCall call(c);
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
            call.Grow(level);
            levelSeconds[static_cast<size_t>(level)] += SecondsSince(start);
        }
        start = Clock::now();
        call.Finish(&xy);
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

/** Counters: levels 0 to 4 (the root and the launches of at most 64 nodes) on one worker and on every worker, timed
 *  in the same iterations, and all_over_one, the time on every worker over the time on one. */
void SmallLevels(benchmark::State& state, const CallCase& c)
{
    constexpr int smallLevels = 5;
    double seconds[2] = {0.0, 0.0};
    for (auto _ : state)
    {
        for (const unsigned workers : {1u, 0u})
        {
            fenwold::cuda::setWorkerCount(workers);
            StagedCall call(c);
            std::vector<float> xy;
            call.SetUp();
            const Clock::time_point start = Clock::now();
            for (int level = 0; level < std::min(smallLevels, call.Depth()); ++level)
            {
                call.Grow(level);
            }
            seconds[workers == 0 ? 1 : 0] += SecondsSince(start);
            for (int level = smallLevels; level < call.Depth(); ++level)
            {
                call.Grow(level);
            }
            call.Finish(&xy);
        }
    }
    fenwold::cuda::setWorkerCount(0);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["one_worker_ms"] = seconds[0] * 1000.0 / iterations;
    state.counters["all_workers_ms"] = seconds[1] * 1000.0 / iterations;
    state.counters["all_over_one"] = seconds[1] / seconds[0];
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
 *  states, slot array, nodes made, flat download buffer, host copy of the tree). A call on a tiny area beforehand
 *  starts the workers and builds the random generator's jump tables, which are no part of a call; the growth is
 *  counted over two calls, so that the device memory the layer keeps from the first for the second counts too. */
void PeakMemory(benchmark::State& state, const CallCase& c)
{
    // Large blocks always come from fresh pages and go back when freed, so that a call's resident growth is its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    double ratio = 0.0;
    double deviceRatio = 0.0;
    double tableMegabytes = 0.0;
    fenwold::cuda::launchKernel("StartWorkers", 2048, 32, [] {});
    std::vector<float> tiny;
    SamplePoissonDisk(&tiny, c.minDistance, c.tries, make_float4(0, 0, 100, 100));
    for (auto _ : state)
    {
        RestartPeakResidentSize();
        const long residentBefore = StatusKilobytes("VmRSS:");
        std::vector<float> first;
        SamplePoissonDisk(&first, c.minDistance, c.tries, c.area);
        std::vector<float> xy;
        fenwold::cuda::resetPeakDeviceBytes();
        size_t heapBytes = 0;
        {
            StagedCall call(c);
            call.SetUp();
            for (int level = 0; level < call.Depth(); ++level)
            {
                call.Grow(level);
            }
            heapBytes = fenwold::cuda::deviceMemoryCounters().heapBytes;
            const double n = call.NodeCount();
            const double deviceTable = n * sizeof(curandStateXORWOW) + n * sizeof(quadNode*) +
                                       static_cast<double>(heapBytes) + n * sizeof(quadNode);
            const double table = deviceTable + n * sizeof(quadNode);
            call.Finish(&xy);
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
        ->Arg(1)
        ->Arg(0)
        ->ArgName("workers")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("SmallLevels/" + name).c_str(), SmallLevels, c)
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
}

void RegisterPeakMemory(const CallCase& c)
{
    benchmark::RegisterBenchmark((std::string("PeakMemory/") + c.name).c_str(), PeakMemory, c)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char** argv)
{
    const bool smoke = std::getenv("FENWOLD_BENCH_SMOKE") != nullptr;
    Register(kDefaultSubSpace, smoke);
    if (!smoke)
    {
        Register(kDeep, smoke);
        Register(kNarrowCells, smoke);
    }
    // Last: they change how the C run time takes memory for the rest of the process.
    RegisterPeakMemory(kDefaultSubSpace);
    if (!smoke)
    {
        RegisterPeakMemory(kDeep);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
