// What a generate request left behind, as the front end reports it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class UGrassRendering;

namespace fenwold::cli
{
struct FRequestSummary
{
    int SamplePoints = 0;
    int Turfs = 0;
    /** Subobject name and instance count of each component of the grass actor. */
    std::vector<std::pair<std::string, int>> Instances;
    double Seconds = 0.0;
    /** The process's peak resident memory so far. */
    std::int64_t PeakMemoryBytes = 0;
};

/** The summary of the generator's last request, which took Seconds. */
FRequestSummary SummariseRequest(const UGrassRendering& Generator, double Seconds);

void PrintSummary(std::ostream& Out, const FRequestSummary& Summary);
} // namespace fenwold::cli
