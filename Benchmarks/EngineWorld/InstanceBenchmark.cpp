// Instances added to a hierarchical instanced static mesh component, with the heap each costs.
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineProject.h"
#include "GameFramework/Actor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>
#include <vector>

namespace
{
// The project file has to exist before the engine starts, and the engine has to run before the
// world is created.
struct FInstanceWorld
{
    FEngineProject Project{"fenwold-world-bench-"};
    UWorld* World = nullptr;

    FInstanceWorld()
    {
        Project.WriteFile("WorldBenchmark.uproject", "{}\n");
        Project.Start();
        World = UWorld::CreateWorld(EWorldType::Game);
    }
};

FInstanceWorld& TheWorld()
{
    // Kept to the end of the program, which stops the engine and removes the project.
    static FInstanceWorld Instance;
    return Instance;
}

/** Heap bytes in use, small and large (mmap'ed) blocks together. */
double HeapInUse()
{
    const struct mallinfo2 Info = mallinfo2();
    // Counts malloc's own headers and rounding too, so an instance can cost more than the bytes
    // asked for. As a double, a difference between two readings can go below zero.
    return static_cast<double>(Info.uordblks + Info.hblkhd);
}

// A fixed seed repeats the same placements in every run; only yaw and the horizontal position
// vary.
std::vector<FTransform> RandomTransforms(std::size_t Count)
{
    std::mt19937 Random(2);
    std::uniform_real_distribution<float> Coordinate(-50000, 50000);
    std::uniform_real_distribution<float> Yaw(0, 360);
    std::vector<FTransform> Transforms;
    Transforms.reserve(Count);
    for (std::size_t I = 0; I < Count; ++I)
    {
        Transforms.emplace_back(FRotator(0, Yaw(Random), 0), FVector(Coordinate(Random), Coordinate(Random), 0),
                                FVector(1, 1, 2));
    }
    return Transforms;
}

// Each call leaves another actor in the shared world, since nothing here destroys it.
UHierarchicalInstancedStaticMeshComponent* NewGrassComponent()
{
    AActor* Actor = TheWorld().World->SpawnActor<AActor>();
    auto* Component = NewObject<UHierarchicalInstancedStaticMeshComponent>(Actor);
    // Set before registering, so the component is already without collision when it joins the
    // world.
    Component->bDisableCollision = true;
    Component->RegisterComponent();
    return Component;
}

void BM_AddInstancesAndBuildTree(benchmark::State& State)
{
    const auto Count = static_cast<std::size_t>(State.range(0));
    // Made before the loop, so neither its time nor its memory enters the results.
    const std::vector<FTransform> Transforms = RandomTransforms(Count);
    double BytesPerInstance = 0;
    for (auto _ : State)
    {
        UHierarchicalInstancedStaticMeshComponent* Component = NewGrassComponent();
        // Taken after the component exists, so its own memory is left out, although creating it is
        // timed.
        const double Before = HeapInUse();
        for (const FTransform& Transform : Transforms)
        {
            Component->AddInstance(Transform);
        }
        // The first false asks for a build that is not asynchronous, so the tree is complete when
        // the heap is read below.
        Component->BuildTreeIfOutdated(false, false);
        benchmark::DoNotOptimize(Component->GetNumRenderInstances());
        // Instances and tree are both still held here. The counter reports the last iteration's
        // value.
        BytesPerInstance = (HeapInUse() - Before) / static_cast<double>(Count);
        State.PauseTiming();
        // Untimed, and needed because the component outlives the iteration: without it each pass
        // would keep another million instances.
        Component->ClearInstances();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Count));
    State.counters["bytes_per_instance"] = BytesPerInstance;
}
BENCHMARK(BM_AddInstancesAndBuildTree)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AddInstance(benchmark::State& State)
{
    const std::vector<FTransform> Transforms = RandomTransforms(1 << 16);
    UHierarchicalInstancedStaticMeshComponent* Component = NewGrassComponent();
    std::size_t Next = 0;
    for (auto _ : State)
    {
        Component->AddInstance(Transforms[Next]);
        // Wraps after 65536 transforms, the number made above.
        Next = (Next + 1) & 0xFFFF;
        // The count grows by one per iteration, so an equality test cannot skip the limit of
        // 4,194,304.
        if (Component->GetInstanceCount() == (1 << 22))
        {
            State.PauseTiming();
            Component->ClearInstances();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_AddInstance);
} // namespace

BENCHMARK_MAIN();
