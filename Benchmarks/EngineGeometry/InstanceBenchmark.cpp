// Adding instances and building their render tree, with the heap bytes each instance costs.
#include "Geometry/InstanceStore.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

namespace
{

// Bytes requested through operator new and not yet deleted, without the size headers, and their
// highest value. Both are constant-initialised, so allocations made before main are counted too.
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

// A header of max_align_t's size keeps the returned address as aligned as malloc's. Where that is
// 16 bytes, a request for 100 takes 116 and returns the address 16 bytes in.
void* CountedAllocate(std::size_t size)
{
    // The size sits in front of the block so that delete can count it back.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr)
    {
        throw std::bad_alloc();
    }
    *block = size;
    // The addition returns this thread's own new total, which a separate load could miss.
    const std::int64_t live = liveBytes += static_cast<std::int64_t>(size);
    std::int64_t peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live))
    {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void CountedFree(void* pointer)
{
    // Deleting null must do nothing, and there is no header to read.
    if (pointer == nullptr)
    {
        return;
    }
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    liveBytes -= static_cast<std::int64_t>(*block);
    std::free(block);
}

} // namespace

// Replaces the global operator for the whole program. The default array form calls it as well,
// while over-aligned allocations go elsewhere and are not counted.
void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}
void operator delete(void* pointer) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    CountedFree(pointer);
}

namespace
{

using namespace fenwold::engine;

// The fixed seed gives every run the same positions.
std::vector<Transform> RandomTransforms(std::size_t count)
{
    std::mt19937 random(2);
    std::uniform_real_distribution<float> coordinate(-50000, 50000);
    std::vector<Transform> transforms(count);
    for (Transform& t : transforms)
    {
        t = Transform{{0, 0, 0.38f, 0.92f}, {coordinate(random), coordinate(random), 0}, {1, 1, 2}};
    }
    return transforms;
}

void BM_AddInstancesAndBuildTree(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<Transform> transforms = RandomTransforms(count);
    double bytesPerInstance = 0;
    double peakPerInstance = 0;
    for (auto _ : state)
    {
        const std::int64_t before = liveBytes.load();
        // The peak restarts from the current level, so earlier peaks, such as those of a previous
        // iteration, do not show.
        peakBytes = before;
        InstanceStore store;
        for (const Transform& t : transforms)
        {
            store.Add(t);
        }
        store.BuildRenderTree();
        benchmark::DoNotOptimize(store.RenderInstanceCount());
        // Read while the store is still alive. Each iteration overwrites the value, so the counter
        // reports the last one.
        bytesPerInstance = static_cast<double>(liveBytes.load() - before) / static_cast<double>(count);
        peakPerInstance = static_cast<double>(peakBytes.load() - before) / static_cast<double>(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["bytes_per_instance"] = bytesPerInstance;
    state.counters["peak_bytes_per_instance"] = peakPerInstance;
}
// 1,000,449 instances leave the last block of 1024 almost empty, 1,000,448 fill it exactly.
BENCHMARK(BM_AddInstancesAndBuildTree)->Arg(1000448)->Arg(1000449)->Unit(benchmark::kMillisecond);

void BM_AddInstance(benchmark::State& state)
{
    const std::vector<Transform> transforms = RandomTransforms(1 << 16);
    InstanceStore store;
    std::size_t next = 0;
    for (auto _ : state)
    {
        store.Add(transforms[next]);
        // The mask wraps after 65536 transforms and must match the size asked for above.
        next = (next + 1) & 0xFFFF;
        // Emptying the store at 4,194,304 instances bounds its size however many iterations run.
        if (store.Count() == (1u << 22))
        {
            state.PauseTiming();
            store.Clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddInstance);

} // namespace

BENCHMARK_MAIN();
