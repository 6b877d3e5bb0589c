// Launch overhead and random-state set-up of the CPU layer, over worker counts.
#include "cuda_runtime.h"

#include "CudaLayer/TestHooks.h"
#include <curand_kernel.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "CudaLayer/DeviceCode.h"

// Launches a kernel under its own name. The kernel's arguments follow the lambda and come back to
// it as const references, which the call copies into the kernel's parameters. __VA_OPT__ drops the
// comma for a kernel without arguments, such as emptyKernel.
#define LAUNCH(grid, block, Kernel, ...)                                                                               \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)

namespace
{
__global__ void emptyKernel() {}

__global__ void setupStates(curandStateXORWOW* states, int seed, int count)
{
    // The stride is the total number of threads, so each state has exactly one writer even when
    // count is larger than the launch. With 5461 states and 85 blocks of 64 there are 5440
    // threads, and the first 21 threads take a second state.
    for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < count; i += blockDim.x * gridDim.x)
    {
        // The state's index picks its sequence, so the result depends on the seed and index and
        // not on the number of blocks.
        curand_init(seed, i, 2, &states[i]);
    }
}

__global__ void takeNodes(int perThread)
{
    for (int i = 0; i < perThread; ++i)
    {
        // Nodes are not freed here; the device reset before each iteration of deviceMalloc takes
        // them back.
        void* node = malloc(64);
        benchmark::DoNotOptimize(node);
    }
}

/** Args: workers. 2048 x 32 threads take 16 nodes of 64 bytes each from the device heap. */
void deviceMalloc(benchmark::State& state)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned int>(state.range(0)));
    constexpr int perThread = 16;
    for (auto _ : state)
    {
        // Untimed: the reset empties the device heap and the limit is set again after it, before
        // the first launch allocates. One launch asks for 1,048,576 nodes, about 67 MB, well below
        // the limit.
        state.PauseTiming();
        cudaDeviceReset();
        cudaDeviceSetLimit(cudaLimitMallocHeapSize, 1000000000);
        state.ResumeTiming();
        LAUNCH(2048, 32, takeNodes, perThread);
    }
    // An inverted rate gives seconds per allocation: a launch of 0.1 s shows as about 95 ns.
    state.counters["per_malloc"] = benchmark::Counter(
        2048.0 * 32 * perThread, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** Args: blocks, workers. */
void emptyLaunch(benchmark::State& state)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned int>(state.range(1)));
    const auto blocks = static_cast<unsigned int>(state.range(0));
    for (auto _ : state)
    {
        LAUNCH(blocks, 32, emptyKernel);
    }
    state.counters["per_launch"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** Args: states, workers. The launch is the sampling library's: blocks of 64 threads, at most 8192 blocks. */
void curandInitStates(benchmark::State& state)
{
    fenwold::cuda::setWorkerCount(static_cast<unsigned int>(state.range(1)));
    const auto count = static_cast<int>(state.range(0));
    std::vector<curandStateXORWOW> states(static_cast<std::size_t>(count));
    // The division rounds down, and the kernel's stride covers the rest: 87381 states give 1365
    // blocks, 1398101 are held at 8192, and fewer than 64 still get one block.
    const int blocks = std::max(1, std::min(8192, count / 64));
    // One state is set up before the loop so that first-use work in the generator is not timed.
    LAUNCH(1, 1, setupStates, states.data(), 1, 1);
    for (auto _ : state)
    {
        LAUNCH(blocks, 64, setupStates, states.data(), 12345, count);
        benchmark::DoNotOptimize(states.data());
    }
    state.counters["per_state"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void registerBenchmarks(bool smoke)
{
    const std::vector<long> workers = smoke ? std::vector<long>{1, 4} : std::vector<long>{1, 2, 4, 8, 15};
    const std::vector<long> stateCounts =
        smoke ? std::vector<long>{5461} : std::vector<long>{5461, 87381, 1398101, 5592405};
    for (long w : workers)
    {
        for (long blocks : {1L, 2048L})
        {
            // Wall-clock time, because the calling thread's CPU time would miss work done on other
            // threads.
            benchmark::RegisterBenchmark("EmptyLaunch", emptyLaunch)
                ->Args({blocks, w})
                ->ArgNames({"blocks", "workers"})
                ->UseRealTime();
        }
    }
    for (long w : workers)
    {
        benchmark::RegisterBenchmark("DeviceMalloc", deviceMalloc)->Arg(w)->ArgName("workers")->UseRealTime();
    }
    for (long count : stateCounts)
    {
        for (long w : workers)
        {
            benchmark::RegisterBenchmark("CurandInit", curandInitStates)
                ->Args({count, w})
                ->ArgNames({"states", "workers"})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The variable only has to exist; even an empty value selects the short run.
    registerBenchmarks(std::getenv("FENWOLD_BENCH_SMOKE") != nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
