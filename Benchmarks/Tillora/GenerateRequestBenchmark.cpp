// The generate request, snapping on: the default request over the default map and the large request (20000 x
// 20000, 100 sub-spaces) over a large landscape, each end to end and split into its stages: sampling, terrain
// probes, draws and instances, and the per-turf progress frame, cancel poll and memory check.
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineLayer/MapLoader.h"
#include "EngineProject.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Misc/ScopedSlowTask.h"
#include "UObject/GCObject.h"

#include <benchmark/benchmark.h>
#include <vector_functions.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Wall time from a monotonic clock, so a change of the system time during a run does not distort
// it.
double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

/** A /proc/self/status figure, in bytes. */
int64 StatusBytes(const std::string& Key)
{
    // The key is matched as a prefix and must include its colon, as in "VmRSS:". A key that is not
    // found gives 0.
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
    {
        if (Line.rfind(Key, 0) == 0)
        {
            // The kernel writes these figures in kB. stoll skips the padding and stops at the
            // unit, so "   2048 kB" gives 2048, returned as 2097152 bytes.
            return std::stoll(Line.substr(Key.size())) * 1024;
        }
    }
    return 0;
}

// A map and a square field centred on the origin. HalfSide is half the edge: 1000 stands for a
// field of 2000 x 2000.
struct FRequestCase
{
    const TCHAR* Map;
    float HalfSide;
};

/** The default map of the repository's project. */
constexpr const TCHAR* DefaultMap = TEXT("/Game/Maps/Meadow");
/** A landscape of gentle hills from (-11000, -11000) to (11000, 11000), nothing else. */
constexpr const TCHAR* LargeMap = TEXT("/Game/Maps/Large");

const FRequestCase DefaultRequest{DefaultMap, 1000.0f};
const FRequestCase LargeRequest{LargeMap, 10000.0f};

/** The project's content with the large map added. */
void FillRequestProject(const FEngineProject& Project)
{
    // 221 samples make 220 steps of 100 units, the scale in the map text below. That is 22000
    // units from -11000 to 11000, so the 20000-wide field keeps a margin of 1000 on every side.
    constexpr int LargeSamples = 221;
    std::vector<std::uint16_t> Heights;
    for (int Row = 0; Row < LargeSamples; ++Row)
    {
        for (int Column = 0; Column < LargeSamples; ++Column)
        {
            // Heights stay within 100 of the middle value 32768, well inside 16 bits. They are
            // stored row by row, the order in which the loops run.
            Heights.push_back(
                static_cast<std::uint16_t>(32768.0f + 100.0f * std::sin(Column * 0.3f) * std::cos(Row * 0.2f)));
        }
    }
    Project.CopyFromRepository("Content");
    Project.WriteFile("Benchmark.uproject", "{}\n");
    Project.WriteHeightMap("Content/Maps/Large_Height.png", LargeSamples, LargeSamples, Heights);
    Project.WriteFile("Content/Maps/Large.umap", "[Actor]\n"
                                                 "Class=/Script/Landscape.Landscape\n"
                                                 "Name=Landscape\n"
                                                 "Location=(X=-11000,Y=-11000,Z=0)\n"
                                                 "Scale=(X=100,Y=100,Z=100)\n"
                                                 "HeightMap=/Game/Maps/Large_Height\n");
}

/** The map opened into a new world. */
UWorld* OpenMap(const TCHAR* Map)
{
    FString Error;
    UWorld* World = fenwold::engine::FMapLoader::LoadMap(Map, Error);
    if (!World)
    {
        // A failed load ends the run with the loader's message, so callers never get a null world.
        throw std::runtime_error(Error.ToStdString());
    }
    return World;
}

/** A world of the case's map with a generator of the case's field. */
struct FRequestWorld
{
    explicit FRequestWorld(const FRequestCase& Case)
    {
        World = OpenMap(Case.Map);
        Generator = NewObject<UGrassRendering>(World);
        // This struct is not a UObject, so the garbage collector cannot see its pointer. Rooting
        // keeps the generator alive until the destructor.
        Generator->AddToRoot();
        Generator->topLeftCorner = FVector2D(-Case.HalfSide, Case.HalfSide);
        Generator->botRightCorner = FVector2D(Case.HalfSide, -Case.HalfSide);
        // The same two corners in one value, top left then bottom right: (-1000, 1000, 1000,
        // -1000) for the default request.
        Field = make_float4(-Case.HalfSide, Case.HalfSide, Case.HalfSide, -Case.HalfSide);
    }
    ~FRequestWorld()
    {
        // The generator is unrooted before the collection, which could not free it otherwise.
        // Collecting here keeps one iteration's objects from piling up in the next one's world and
        // memory figures.
        Generator->RemoveFromRoot();
        World->DestroyWorld();
        CollectGarbage();
    }

    // Sums over all instanced components of the grass actor, so the actor must exist: call it
    // after the request has run.
    int64 Instances() const
    {
        TArray<UHierarchicalInstancedStaticMeshComponent*> Components;
        Generator->grassActor->GetComponents(Components);
        int64 Count = 0;
        for (const UHierarchicalInstancedStaticMeshComponent* Component : Components)
        {
            Count += Component->GetInstanceCount();
        }
        return Count;
    }

    UWorld* World = nullptr;
    UGrassRendering* Generator = nullptr;
    float4 Field;
};

/** Seconds of each stage, each run on its own over the same sample points. */
struct FStageSeconds
{
    double Sampling = 0;
    double Tracing = 0;
    double Instancing = 0;
    double Checks = 0;
};

// Calls the generator's and the actor's steps directly, one timed loop per stage, in a world of
// its own that is gone on return. The sampled points feed all later loops, so sampling has to come
// first.
FStageSeconds TimeStages(const FRequestCase& Case)
{
    FRequestWorld Stage(Case);
    UGrassRendering& Generator = *Stage.Generator;
    // The actor is created before the clock starts, and grassActor is dereferenced right after.
    Generator.SetupGrassActor();
    AGrassBlade& Actor = *Generator.grassActor;
    Actor.traceLength = Generator.rayLength;
    FStageSeconds Seconds;

    std::vector<float> Coordinates;
    unsigned char* Image = nullptr;
    unsigned Width = 0;
    unsigned Height = 0;
    Clock::time_point Start = Clock::now();
    Generator.SamplePositions(Coordinates, Image, Width, Height, Stage.Field);
    Seconds.Sampling = SecondsSince(Start);

    // The request's probes: each turf's billboard and twenty blades.
    std::vector<FVector> Probes;
    // Coordinates holds x and y in turn, hence the step of 2. The probes are drawn before the
    // clock restarts, so the random points do not count as tracing. With 20 blades, 100 turfs make
    // 2100 probes.
    for (size_t Index = 0; Index < Coordinates.size(); Index += 2)
    {
        const FVector Centre(Coordinates[Index], Coordinates[Index + 1], 0.0f);
        Probes.push_back(Centre);
        for (int32 Blade = 0; Blade < Generator.numOfBladesWithinTurf; ++Blade)
        {
            Probes.push_back(Actor.RandomPointInTurf(Centre, 2, 1000.0f));
        }
    }
    Start = Clock::now();
    for (FVector Probe : Probes)
    {
        FQuat Alignment;
        benchmark::DoNotOptimize(Actor.SnapToTerrain(Probe, Alignment));
    }
    Seconds.Tracing = SecondsSince(Start);

    Start = Clock::now();
    for (size_t Index = 0; Index < Coordinates.size(); Index += 2)
    {
        Actor.SpawnTurf(Generator.numOfBladesWithinTurf, 2, FVector(Coordinates[Index], Coordinates[Index + 1], 0.0f),
                        false, 5, false, FQuat::Identity);
    }
    Seconds.Instancing = SecondsSince(Start);

    Start = Clock::now();
    {
        // The task's total is the number of turfs and each turn advances it by 1, so the bar ends
        // exactly full. The inner scope closes the task before the clock is read, which puts its
        // teardown into the measured time.
        FScopedSlowTask Task(static_cast<float>(Coordinates.size() / 2),
                             NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning instances of grass"), true, *GWarn);
        Task.MakeDialogDelayed(1.0f, true, true);
        for (size_t Index = 0; Index < Coordinates.size(); Index += 2)
        {
            Task.EnterProgressFrame(1.0f,
                                    NSLOCTEXT("GrassSpawn", "Spawning Grass", "Grass turfs are being generated."));
            benchmark::DoNotOptimize(GWarn->ReceivedUserCancel());
            benchmark::DoNotOptimize(Generator.CheckMemoryBarrier());
        }
    }
    Seconds.Checks = SecondsSince(Start);
    return Seconds;
}

// Only the variable's presence counts: even an empty value or "0" turns the smoke run on.
bool Smoke()
{
    return std::getenv("FENWOLD_BENCH_SMOKE") != nullptr;
}

/** The whole request in a fresh world; world set-up is not timed. */
void BM_Request(benchmark::State& State, const FRequestCase& Case)
{
    int64 Instances = 0;
    int64 BytesAboveBase = 0;
    for (auto _ : State)
    {
        FRequestWorld Request(Case);
        // Writing 5 makes Linux reset the peak resident size to the current one. Without it VmHWM
        // would still hold the peak of an earlier iteration. The temporary stream closes, and so
        // flushes, at the end of this statement, before the base is read.
        std::ofstream("/proc/self/clear_refs") << "5";
        const int64 Base = StatusBytes("VmRSS:");
        const Clock::time_point Start = Clock::now();
        Request.Generator->GenerateGrass();
        State.SetIterationTime(SecondsSince(Start));
        // The request's peak over its starting size, read before the instances are counted so that
        // the counting cannot raise it.
        BytesAboveBase += StatusBytes("VmHWM:") - Base;
        Instances += Request.Instances();
        // Overwritten in each iteration, so the last request's turfs are reported, while the
        // instances are averaged below.
        State.counters["turfs"] = Request.Generator->lastRequestTurfs;
    }
    State.counters["instances"] = static_cast<double>(Instances) / static_cast<double>(State.iterations());
    // The library divides this total by the measured time, here the manual times, so world set-up
    // does not lower the rate.
    State.counters["instances_per_s"] = benchmark::Counter(static_cast<double>(Instances), benchmark::Counter::kIsRate);
    State.counters["bytes_per_instance"] = static_cast<double>(BytesAboveBase) / static_cast<double>(Instances);
}

/** Each stage's time as a share of the whole request's, measured side by side. */
void BM_RequestShares(benchmark::State& State, const FRequestCase& Case)
{
    for (auto _ : State)
    {
        // The stage world is destroyed before the request's world is opened, so the two never
        // share memory.
        const FStageSeconds Stages = TimeStages(Case);
        FRequestWorld Request(Case);
        const Clock::time_point Start = Clock::now();
        Request.Generator->GenerateGrass();
        const double Whole = SecondsSince(Start);
        State.SetIterationTime(Whole);
        // Stages and request are separate runs, so the shares need not add up to 1. A stage of 0.3
        // s beside a request of 1.5 s gives 0.2. The last iteration's values are the ones
        // reported.
        State.counters["sampling_share"] = Stages.Sampling / Whole;
        State.counters["tracing_share"] = Stages.Tracing / Whole;
        State.counters["instancing_share"] = Stages.Instancing / Whole;
        State.counters["checks_share"] = Stages.Checks / Whole;
        State.counters["request_s"] = Whole;
    }
}

// Manual time is needed throughout, because both benchmark functions report their own seconds and
// build worlds inside the loop. The large cases are fixed at one iteration, and keep their names
// in a smoke run.
void RegisterBenchmarks()
{
    // The smoke run takes the default field for the large one.
    const FRequestCase Large = Smoke() ? DefaultRequest : LargeRequest;
    benchmark::RegisterBenchmark("DefaultRequest", BM_Request, DefaultRequest)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DefaultRequestShares", BM_RequestShares, DefaultRequest)
        ->UseManualTime()
        ->Iterations(Smoke() ? 1 : 5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LargeRequest", BM_Request, Large)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LargeRequestShares", BM_RequestShares, Large)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FEngineProject Project("fenwold-request-bench-");
    FillRequestProject(Project);
    // The files must be in place before the engine starts on them. Project lives until main
    // returns, so it outlasts every world the benchmarks open.
    Project.Start();
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
