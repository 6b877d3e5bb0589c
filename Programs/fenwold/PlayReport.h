// What a play run recorded, frame by frame, and how the front end reports it.
#pragma once

#include "CoreMinimal.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fenwold::cli
{
struct FPlaySample
{
    /** -1 for the pawn as it was spawned, before the first frame. */
    int32 Frame = -1;
    /** The world's time after the frame. */
    double Time = 0.0;
    FVector Location;
    FRotator Rotation;
    /** Where the player's view is: the pawn's camera, else its eyes. */
    FVector CameraLocation;
    /** The character's movement mode ("Walking", "Falling", ...); empty for a pawn that is not a character. */
    std::string MovementMode;
    float VerticalSpeed = 0.f;
};

struct FPlayRun
{
    std::string PawnName;
    std::string PawnClass;
    double DeltaTime = 0.0;
    FPlaySample Start;
    std::vector<FPlaySample> Frames;
};

struct FPlaySummary
{
    /** Along X and Y, from the start through every frame. */
    double GroundDistance = 0.0;
    /** The sample at the highest location (the first of equals). */
    FPlaySample Highest;
    /** Changes to falling while rising, and from falling to another mode; unset for a pawn that is not a
     *  character. */
    std::optional<int32> Jumps;
    std::optional<int32> Landings;
};

FPlaySummary SummarisePlay(const FPlayRun& Run);

/** The column heads of PrintTraceLine. */
void PrintTraceHeader(std::ostream& Out);
/** One frame in aligned columns: frame, time, location, rotation, camera location, movement mode. */
void PrintTraceLine(std::ostream& Out, const FPlaySample& Sample);

/** The summary lines, up to the picture's (which the caller adds). */
void PrintPlaySummary(std::ostream& Out, const FPlayRun& Run, const FPlaySummary& Summary);
} // namespace fenwold::cli
