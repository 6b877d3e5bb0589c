// The sampling library on the CPU layer (every worker) against the generator's CPU sampler, on the same square
// areas and radii, side by side in each iteration: points per second and points per unit area of each.
#include "BenchmarkProject.h"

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
};

constexpr int32 Tries = 30;
const FSamplingCase Cases[] = {{"2000x2000_r30", 2000.0f, 30}, {"3000x3000_r10", 3000.0f, 10}};

using FClock = std::chrono::steady_clock;

double SecondsSince(FClock::time_point Start)
{
    return std::chrono::duration<double>(FClock::now() - Start).count();
}

/** Counters per sampler: points per second, points per unit area, and the library's speed over the CPU sampler's. */
void SideBySide(benchmark::State& State, FSamplingCase Case, UGrassRendering* Generator)
{
    fenwold::cuda::setWorkerCount(0);
    const float4 Area{0.0f, 0.0f, Case.Side, Case.Side};
    double LibrarySeconds = 0.0;
    double CpuSeconds = 0.0;
    double LibraryPoints = 0.0;
    double CpuPoints = 0.0;
    for (auto _ : State)
    {
        std::vector<float> Coordinates;
        FClock::time_point Start = FClock::now();
        SamplePoissonDisk(&Coordinates, Case.Radius, Tries, Area);
        LibrarySeconds += SecondsSince(Start);
        LibraryPoints += static_cast<double>(Coordinates.size() / 2);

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
}
} // namespace

int main(int argc, char** argv)
{
    FBenchmarkProject Project;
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
