// Line traces through UWorld::LineTraceSingleByChannel against a 1009 x 1009 landscape with 1000 boxes.
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineProject.h"
#include "Landscape.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
// 1009 samples make 1008 cells of 100 units, so the landscape runs from -50000 to 50800 on both
// axes.
constexpr int FieldSize = 1009;
constexpr float FieldScale = 100.0f;
constexpr float FieldOrigin = -50000.0f;

// The waves add at most 6900 either way, so values lie between 25868 and 39668 and the cast to 16
// bits loses only the fraction.
float TerrainSample(int Column, int Row)
{
    return 32768.0f + 6000.0f * std::sin(Column * 0.021f) * std::cos(Row * 0.017f) +
           900.0f * std::sin(Column * 0.31f + Row * 0.13f);
}

std::vector<std::uint16_t> RollingTerrain()
{
    std::vector<std::uint16_t> Samples;
    Samples.reserve(FieldSize * FieldSize);
    for (int Row = 0; Row < FieldSize; ++Row)
    {
        for (int Column = 0; Column < FieldSize; ++Column)
        {
            Samples.push_back(static_cast<std::uint16_t>(TerrainSample(Column, Row)));
        }
    }
    return Samples;
}

// Project is declared first and so destroyed last; the two pointers are not deleted here.
struct FLevel
{
    FEngineProject Project{"fenwold-world-bench-"};
    UWorld* World = nullptr;
    ALandscape* Landscape = nullptr;

    // The order matters: asset files are written before the engine starts, and the landscape has
    // its heights before SpawnBoxes traces against it.
    FLevel()
    {
        Project.WriteFile("WorldBenchmark.uproject", "{}\n");
        Project.WriteHeightMap("Content/Landscapes/Rolling.png", FieldSize, FieldSize, RollingTerrain());
        Project.WriteFile("Content/Meshes/Box.uasset",
                          "Class=StaticMesh\nBoundsMin=(X=-1,Y=-1,Z=-1)\nBoundsMax=(X=1,Y=1,Z=1)\n");
        Project.Start();
        World = UWorld::CreateWorld(EWorldType::Game);
        Landscape = World->SpawnActor<ALandscape>(
            ALandscape::StaticClass(),
            FTransform(FRotator::ZeroRotator, FVector(FieldOrigin, FieldOrigin, 0), FVector(FieldScale)));
        // /Game stands for the project's Content folder, so this names the height map written
        // above.
        Landscape->SetHeightMap(TEXT("/Game/Landscapes/Rolling"));
        SpawnBoxes();
    }

    // Traces straight down and returns the height of the first thing hit, which may be a box
    // already standing there. The trace's return value is not looked at, so X and Y must lie over
    // the landscape.
    float SurfaceAt(float X, float Y) const
    {
        FHitResult Hit;
        World->LineTraceSingleByChannel(Hit, FVector(X, Y, 1e6f), FVector(X, Y, -1e6f), ECC_WorldStatic);
        return Hit.Location.Z;
    }

    void SpawnBoxes()
    {
        auto* Box = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Box.Box"));
        std::mt19937 Random(5);
        std::uniform_real_distribution<float> Unit(0.0f, 1.0f);
        const float Extent = (FieldSize - 1) * FieldScale;
        for (int I = 0; I < 1000; ++I)
        {
            const float X = FieldOrigin + Unit(Random) * Extent;
            const float Y = FieldOrigin + Unit(Random) * Extent;
            // Serves as the scale of a mesh reaching from -1 to 1, so each factor is a half size:
            // 200 gives a box 400 wide.
            const FVector Half(50 + Unit(Random) * 250, 50 + Unit(Random) * 250, 50 + Unit(Random) * 250);
            // SurfaceAt runs for each box in turn, so a later box can be centred on top of an
            // earlier one.
            const FTransform Transform(FRotator(0, Unit(Random) * 360.0f, 0), FVector(X, Y, SurfaceAt(X, Y)), Half);
            auto* Actor = World->SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(), Transform);
            Actor->GetStaticMeshComponent()->SetStaticMesh(Box);
        }
    }
};

FLevel& TheLevel()
{
    // Kept to the end of the program, which stops the engine and removes the project.
    static FLevel Level;
    return Level;
}

std::vector<std::pair<FVector, FVector>> Rays(bool bVertical)
{
    FLevel& Level = TheLevel();
    std::mt19937 Random(9);
    std::uniform_real_distribution<float> Unit(0.0f, 1.0f);
    const float Extent = (FieldSize - 1) * FieldScale;
    std::vector<std::pair<FVector, FVector>> Result;
    // A power of two, as the index mask in RunTraces requires.
    for (int I = 0; I < (1 << 16); ++I)
    {
        const float X = FieldOrigin + Unit(Random) * Extent;
        const float Y = FieldOrigin + Unit(Random) * Extent;
        // The start is 600 above the topmost surface, box or ground, so it lies outside whatever
        // is directly below.
        const FVector Start(X, Y, Level.SurfaceAt(X, Y) + 600.0f);
        // With -0.5 downwards the vector is never near zero length, so GetSafeNormal always has a
        // direction to return.
        const FVector Direction =
            bVertical ? FVector(0, 0, -1) : FVector(Unit(Random) - 0.5f, Unit(Random) - 0.5f, -0.5f).GetSafeNormal();
        Result.emplace_back(Start, Start + Direction * 1200.0f);
    }
    return Result;
}

// Make is called once per trace inside the timed loop, so the cost of providing the parameters is
// part of the result. It may return a reference or a new object; a temporary lives until the trace
// call has finished.
template <class MakeParams> void RunTraces(benchmark::State& State, bool bVertical, MakeParams&& Make)
{
    const UWorld* World = TheLevel().World;
    // Level and rays are built before the loop, so the traces that find the start points are not
    // timed.
    const auto TraceRays = Rays(bVertical);
    std::size_t Next = 0;
    std::int64_t Hits = 0;
    for (auto _ : State)
    {
        const auto& [Start, End] = TraceRays[Next];
        Next = (Next + 1) & (TraceRays.size() - 1);
        // A new result for each trace, so nothing carries over from the previous ray; its
        // initialisation is timed.
        FHitResult Hit(ForceInit);
        Hits += World->LineTraceSingleByChannel(Hit, Start, End, ECC_WorldStatic, Make());
        benchmark::DoNotOptimize(Hit);
    }
    State.SetItemsProcessed(State.iterations());
    State.counters["hit_fraction"] = static_cast<double>(Hits) / static_cast<double>(State.iterations());
}

void BM_VerticalTrace(benchmark::State& State)
{
    const FCollisionQueryParams Params(FName(TEXT("landscape trace")), true);
    // The explicit return type matters: without it the lambda would return a copy, and each trace
    // would be charged for it.
    RunTraces(State, true, [&]() -> const FCollisionQueryParams& { return Params; });
}
BENCHMARK(BM_VerticalTrace);

// As a caller that builds its query parameters for every trace.
void BM_VerticalTraceWithFreshParams(benchmark::State& State)
{
    // Builds the name and the parameters anew for each trace. The difference from
    // BM_VerticalTrace, which uses the same rays, is mainly that cost.
    RunTraces(State, true,
              []
              {
                  FCollisionQueryParams Params(FName(TEXT("landscape trace")), true, nullptr);
                  Params.bTraceComplex = true;
                  Params.bReturnPhysicalMaterial = false;
                  Params.bFindInitialOverlaps = false;
                  return Params;
              });
}
BENCHMARK(BM_VerticalTraceWithFreshParams);

void BM_SlantedTrace(benchmark::State& State)
{
    const FCollisionQueryParams Params(FName(TEXT("landscape trace")), true);
    // Shares one parameter object as the vertical run does, so the two differ in their rays.
    RunTraces(State, false, [&]() -> const FCollisionQueryParams& { return Params; });
}
BENCHMARK(BM_SlantedTrace);
} // namespace

BENCHMARK_MAIN();
