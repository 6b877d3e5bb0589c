/*
 * Gathers the counts that a grass request left in the generator and its actor, adds the time and
 * the process's peak memory, and prints them. SummariseRequest copies the values out, so
 * PrintSummary needs neither the generator nor the actor.
 */
#include "RequestSummary.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "GrassBlade.h"
#include "GrassRendering.h"

#include <sys/resource.h>

#include <iomanip>
#include <ostream>

namespace fenwold::cli
{
namespace
{
std::int64_t PeakResidentBytes()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    // Linux gives ru_maxrss in units of 1024 bytes, so 2048 becomes 2097152 bytes.
    return static_cast<std::int64_t>(Usage.ru_maxrss) * 1024;
}
} // namespace

FRequestSummary SummariseRequest(const UGrassRendering& Generator, double Seconds)
{
    FRequestSummary Summary;
    Summary.SamplePoints = Generator.lastRequestSamplePoints;
    Summary.Turfs = Generator.lastRequestTurfs;
    TArray<UHierarchicalInstancedStaticMeshComponent*> Components;
    // The generator must have a grass actor by now, as it is dereferenced here.
    Generator.grassActor->GetComponents(Components);
    for (const UHierarchicalInstancedStaticMeshComponent* Component : Components)
    {
        Summary.Instances.emplace_back(Component->GetName().ToStdString(), Component->GetInstanceCount());
    }
    Summary.Seconds = Seconds;
    Summary.PeakMemoryBytes = PeakResidentBytes();
    return Summary;
}

void PrintSummary(std::ostream& Out, const FRequestSummary& Summary)
{
    Out << "Sample points: " << Summary.SamplePoints << '\n' << "Turfs:         " << Summary.Turfs << '\n';
    int Total = 0;
    Out << "Instances:\n";
    for (const auto& [Name, Count] : Summary.Instances)
    {
        // The width pads the name only; the count follows directly in the next column.
        Out << "  " << std::left << std::setw(24) << Name << Count << '\n';
        Total += Count;
    }
    Out << "  " << std::left << std::setw(24) << "all" << Total << '\n';
    Out << "Time:          " << std::fixed << std::setprecision(2) << Summary.Seconds << " s\n";
    // Integer division rounds down, so anything under 1 MB shows as 0.
    Out << "Peak memory:   " << Summary.PeakMemoryBytes / (1024 * 1024) << " MB\n";
}
} // namespace fenwold::cli
