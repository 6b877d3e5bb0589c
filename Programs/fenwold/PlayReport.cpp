/*
 * Turns a recorded play run into totals and prints it as an aligned table and a closing summary.
 * SummarisePlay walks the frames once, comparing each sample with the one before it and the first
 * with the start; PrintPlaySummary then takes both the run and that result. The number formats are
 * set on the caller's stream and stay set afterwards, so each printing function sets the notation
 * and precision its own numbers need.
 */
#include "PlayReport.h"

#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <ostream>

namespace fenwold::cli
{
namespace
{
// Compared as text, so it must match the recorded mode name exactly.
constexpr const char* Falling = "Falling";

/** Values that show as zero with two decimals, without a minus sign ("-0.00"). */
double Shown(float Value)
{
    // -0.004 would print as "-0.00" and becomes 0.0 here; -0.006 passes through and prints as
    // "-0.01".
    return std::abs(Value) < 0.005f ? 0.0 : Value;
}

std::string Location(const FVector& V)
{
    return FString::Printf(TEXT("X=%.2f Y=%.2f Z=%.2f"), Shown(V.X), Shown(V.Y), Shown(V.Z)).ToStdString();
}

std::string Rotation(const FRotator& R)
{
    return FString::Printf(TEXT("Pitch=%.2f Yaw=%.2f Roll=%.2f"), Shown(R.Pitch), Shown(R.Yaw), Shown(R.Roll))
        .ToStdString();
}

// Walking to Falling at a vertical speed of 600 is a jump; the same change at 0 or below, as in a
// step off a ledge, is not, but leaving Falling later still counts as a landing. Landings can
// therefore exceed jumps. Both counters must be set before the call, since they are dereferenced
// here.
void CountModeChange(const FPlaySample& Before, const FPlaySample& After, FPlaySummary& Summary)
{
    const bool bWasFalling = Before.MovementMode == Falling;
    const bool bFalling = After.MovementMode == Falling;
    if (!bWasFalling && bFalling && After.VerticalSpeed > 0.f)
    {
        ++*Summary.Jumps;
    }
    else if (bWasFalling && !bFalling)
    {
        ++*Summary.Landings;
    }
}
} // namespace

FPlaySummary SummarisePlay(const FPlayRun& Run)
{
    FPlaySummary Summary;
    // With no frames, or none above the start, this stays the highest sample, and its Frame of -1
    // marks it as the start.
    Summary.Highest = Run.Start;
    // The start sample alone decides whether the whole run counts jumps.
    const bool bCharacter = !Run.Start.MovementMode.empty();
    if (bCharacter)
    {
        Summary.Jumps = 0;
        Summary.Landings = 0;
    }
    const FPlaySample* Before = &Run.Start;
    for (const FPlaySample& Sample : Run.Frames)
    {
        // A move of 3 along X and 4 along Y adds 5; a change in Z adds nothing. The casts make the
        // subtraction run in double.
        Summary.GroundDistance += std::hypot(static_cast<double>(Sample.Location.X) - Before->Location.X,
                                             static_cast<double>(Sample.Location.Y) - Before->Location.Y);
        // Strictly greater, so a later frame at the same height does not replace the first.
        if (Sample.Location.Z > Summary.Highest.Location.Z)
        {
            Summary.Highest = Sample;
        }
        if (bCharacter)
        {
            CountModeChange(*Before, Sample, Summary);
        }
        Before = &Sample;
    }
    return Summary;
}

void PrintTraceHeader(std::ostream& Out)
{
    Out << std::right << std::setw(6) << "Frame" << std::setw(9) << "Time" << std::setw(11) << "X" << std::setw(11)
        << "Y" << std::setw(11) << "Z" << std::setw(9) << "Pitch" << std::setw(9) << "Yaw" << std::setw(9) << "Roll"
        << std::setw(11) << "CameraX" << std::setw(11) << "CameraY" << std::setw(11) << "CameraZ"
        << "  Mode\n";
}

void PrintTraceLine(std::ostream& Out, const FPlaySample& Sample)
{
    Out << std::right << std::fixed << std::setw(6) << Sample.Frame << std::setw(9) << std::setprecision(3)
        << Sample.Time << std::setprecision(2);
    const auto Columns = [&Out](int Width, std::initializer_list<float> Values)
    {
        // A width holds for one output only, so it is set again for each value.
        for (const float Value : Values)
        {
            Out << std::setw(Width) << Shown(Value);
        }
    };
    Columns(11, {Sample.Location.X, Sample.Location.Y, Sample.Location.Z});
    Columns(9, {Sample.Rotation.Pitch, Sample.Rotation.Yaw, Sample.Rotation.Roll});
    Columns(11, {Sample.CameraLocation.X, Sample.CameraLocation.Y, Sample.CameraLocation.Z});
    Out << "  " << (Sample.MovementMode.empty() ? "-" : Sample.MovementMode) << '\n';
}

void PrintPlaySummary(std::ostream& Out, const FPlayRun& Run, const FPlaySummary& Summary)
{
    // A run without frames ends where it started.
    const FPlaySample& End = Run.Frames.empty() ? Run.Start : Run.Frames.back();
    Out << std::fixed << std::setprecision(2);
    Out << "Pawn:            " << Run.PawnName << " (" << Run.PawnClass << ")\n";
    Out << "Frames:          " << Run.Frames.size() << ", " << std::setprecision(3) << End.Time << " s at "
        << std::setprecision(6) << Run.DeltaTime << " s a frame\n"
        << std::setprecision(2);
    Out << "Start:           " << Location(Run.Start.Location) << '\n';
    Out << "End:             " << Location(End.Location) << '\n';
    Out << "Ground distance: " << Summary.GroundDistance << '\n';
    Out << "Highest point:   Z=" << Summary.Highest.Location.Z;
    Out << (Summary.Highest.Frame < 0 ? std::string(" at the start")
                                      : " in frame " + std::to_string(Summary.Highest.Frame))
        << '\n';
    // SummarisePlay sets both counters or neither, so testing one covers both.
    if (Summary.Jumps)
    {
        Out << "Jumps:           " << *Summary.Jumps << '\n';
        Out << "Landings:        " << *Summary.Landings << '\n';
    }
    else
    {
        Out << "Jumps:           none counted (the pawn is not a character)\n";
    }
    Out << "Final rotation:  " << Rotation(End.Rotation) << '\n';
    Out << "Camera:          " << Location(End.CameraLocation) << '\n';
}
} // namespace fenwold::cli
