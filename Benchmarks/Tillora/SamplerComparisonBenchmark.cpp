// The sampling library on the CPU layer against the generator's CPU sampler, on the same areas, radii and tries, side
// by side in each iteration: points per second and points per unit area of each. The field case samples a 20000 x
// 20000 field as the generator cuts it into sub-spaces, against the CPU sampler over the whole field.
#include "EngineProject.h"
#include "GrassRendering.h"
#include "PoissonSampling.h"
#include "UObject/Package.h"

#include <CudaLayer/TestHooks.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct FSamplingCase
{
    const char* Name;
    float Side;
    int32 Radius;
    /** The library's workers: 0 for one per hardware thread. */
    unsigned Workers;
    /** Sample the field as the generator does, one library call per sub-space. */
    bool bSubSpaces;
};

constexpr int32 Tries = 30;
const FSamplingCase Cases[] = {{"2000x2000_r30", 2000.0f, 30, 0, false},
                               {"3000x3000_r10", 3000.0f, 10, 0, false},
                               {"2000x2000_r10", 2000.0f, 10, 0, false},
                               {"3000x3000_r10_one_worker", 3000.0f, 10, 1, false},
                               {"field_20000x20000_r30", 20000.0f, 30, 0, true}};

using FClock = std::chrono::steady_clock;

double SecondsSince(FClock::time_point Start)
{
    return std::chrono::duration<double>(FClock::now() - Start).count();
}

size_t SampleWithTheLibrary(const FSamplingCase& Case, UGrassRendering* Generator, const float4& Area)
{
    std::vector<float> Coordinates;
    if (Case.bSubSpaces)
    {
        Generator->SampleUniformSubSpaces(Coordinates, Case.Radius, Tries, Area);
    }
    else
    {
        SamplePoissonDisk(&Coordinates, Case.Radius, Tries, Area);
    }
    return Coordinates.size() / 2;
}

/** Counters per sampler: points per second, points per unit area, and the library's speed over the CPU sampler's. */
void SideBySide(benchmark::State& State, FSamplingCase Case, UGrassRendering* Generator)
{
    fenwold::cuda::setWorkerCount(Case.Workers);
    const float4 Area{0.0f, 0.0f, Case.Side, Case.Side};
    double LibrarySeconds = 0.0;
    double CpuSeconds = 0.0;
    double LibraryPoints = 0.0;
    double CpuPoints = 0.0;
    for (auto _ : State)
    {
        FClock::time_point Start = FClock::now();
        LibraryPoints += static_cast<double>(SampleWithTheLibrary(Case, Generator, Area));
        LibrarySeconds += SecondsSince(Start);

        Start = FClock::now();
        const TArray<FVector> Points = Generator->PoissonDiskSampleCPU(Case.Radius, Tries, Area);
        CpuSeconds += SecondsSince(Start);
        CpuPoints += Points.Num();
        benchmark::DoNotOptimize(Points.GetData());
    }
    const double Iterations = static_cast<double>(State.iterations());
    const double UnitArea = static_cast<double>(Case.Side) * Case.Side;
    State.counters["workers"] = fenwold::cuda::workerCount();
    State.counters["library_points_per_s"] = LibraryPoints / LibrarySeconds;
    State.counters["cpu_points_per_s"] = CpuPoints / CpuSeconds;
    State.counters["library_points_per_area"] = LibraryPoints / Iterations / UnitArea;
    State.counters["cpu_points_per_area"] = CpuPoints / Iterations / UnitArea;
    State.counters["library_speedup"] = (LibraryPoints / LibrarySeconds) / (CpuPoints / CpuSeconds);
    fenwold::cuda::setWorkerCount(0);
}
} // namespace

int main(int argc, char** argv)
{
    FEngineProject Project("fenwold-world-bench-");
    Project.WriteFile("WorldBenchmark.uproject", "{}\n");
    Project.Start();
    UGrassRendering* Generator = NewObject<UGrassRendering>(GetTransientPackage());
    Generator->AddToRoot();
    const bool bSmoke = std::getenv("FENWOLD_BENCH_SMOKE") != nullptr;
    for (const FSamplingCase& Case : Cases)
    {
        benchmark::RegisterBenchmark((std::string("SideBySide/") + Case.Name).c_str(), SideBySide, Case, Generator)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (bSmoke)
        {
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Generator->RemoveFromRoot();
    return 0;
}
