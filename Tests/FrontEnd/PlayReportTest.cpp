// The summary of a play run: distance on the ground, the highest point, jumps and landings.
#include "PlayReport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fenwold::cli;

namespace
{
FPlaySample At(int32 Frame, FVector Location, const char* Mode, float VerticalSpeed = 0.f)
{
    FPlaySample Sample;
    Sample.Frame = Frame;
    Sample.Time = (Frame + 1) * 0.5;
    Sample.Location = Location;
    Sample.MovementMode = Mode;
    Sample.VerticalSpeed = VerticalSpeed;
    return Sample;
}
} // namespace

// A walk of 3-4-5 steps, a jump, a fall off a ledge (falling, but not rising: no jump) and two landings.
TEST(PlayReport, CountsJumpsLandingsAndTheDistanceOnTheGround)
{
    FPlayRun Run;
    Run.DeltaTime = 0.5;
    Run.Start = At(-1, FVector(0, 0, 90), "Walking");
    Run.Frames = {At(0, FVector(3, 4, 90), "Walking"),          At(1, FVector(6, 8, 140), "Falling", 400.f),
                  At(2, FVector(6, 8, 120), "Falling", -100.f), At(3, FVector(6, 8, 90), "Walking"),
                  At(4, FVector(6, 8, 90), "Falling", -10.f),   At(5, FVector(6, 8, 50), "Walking")};
    const FPlaySummary Summary = SummarisePlay(Run);
    EXPECT_DOUBLE_EQ(Summary.GroundDistance, 10.0);
    EXPECT_EQ(Summary.Highest.Frame, 1);
    EXPECT_EQ(Summary.Jumps, 1);
    EXPECT_EQ(Summary.Landings, 2);

    std::ostringstream Out;
    PrintPlaySummary(Out, Run, Summary);
    EXPECT_NE(Out.str().find("Frames:          6, 3.000 s at 0.500000 s a frame\n"), std::string::npos) << Out.str();
    EXPECT_NE(Out.str().find("Highest point:   Z=140.00 in frame 1\n"), std::string::npos) << Out.str();
}

TEST(PlayReport, CountsNoJumpsForAPawnThatIsNoCharacter)
{
    FPlayRun Run;
    Run.Start = At(-1, FVector(0, 0, 100), "");
    Run.Frames = {At(0, FVector(0, 0, 50), "")};
    const FPlaySummary Summary = SummarisePlay(Run);
    EXPECT_FALSE(Summary.Jumps);
    EXPECT_EQ(Summary.Highest.Frame, -1);

    std::ostringstream Trace;
    PrintTraceLine(Trace, Run.Frames[0]);
    EXPECT_EQ(Trace.str().substr(Trace.str().size() - 3), " -\n");
}
