// The generator's CPU Poisson-disk sampler: its frame, its spacing, its grid and its progress task.
#include "TilloraTestFixture.h"

#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "GrassRendering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <vector_types.h>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedSlowTask;

// Feedback and Log are members, so they exist before SetUp runs and also cover Boot. Tests that
// count log lines per case clear Log first.
class CpuPoissonSampler : public FTilloraTest
{
protected:
    void SetUp() override
    {
        FTilloraTest::SetUp();
        Boot();
        Generator = NewObject<UGrassRendering>(GetTransientPackage());
    }

    FFeedbackTestHooks Feedback;
    FLogCapture Log;
    UGrassRendering* Generator = nullptr;
};

namespace
{
// Holds for negative whole numbers too and fails for NaN, which equals nothing.
bool IsWhole(float Value)
{
    return std::floor(Value) == Value;
}

/** The closest two points, or infinity for fewer than two. */
float ClosestPair(const TArray<FVector>& Points)
{
    // Starting at infinity lets a set with fewer than two points pass any minimum distance check.
    float Closest = INFINITY;
    for (int32 First = 0; First < Points.Num(); ++First)
    {
        // Starting after First visits each pair once and never compares a point with itself, which
        // would give 0.
        for (int32 Second = First + 1; Second < Points.Num(); ++Second)
        {
            Closest = FMath::Min(Closest, FVector::Dist(Points[First], Points[Second]));
        }
    }
    return Closest;
}

/** The sampler's points for the draws in Fractions, taken in the order of its algorithm: per pass the index of the
 *  active point, then per try the direction and the distance. Any point nearer than Radius rules a candidate out. */
TArray<FVector> PointsForTheDraws(const std::vector<float>& Fractions, int32 Radius, int32 Tries, int32 Width,
                                  int32 Height)
{
    // One cursor runs through the fractions for all draws, so a single draw too many or too few
    // shifts everything after it. Running past the end throws from at() instead of reading stray
    // memory.
    std::size_t Next = 0;
    const auto Draw = [&](int32 Min, int32 Max) { return WholeNumberFrom(Fractions.at(Next++), Min, Max); };
    // Integer division places the first point: a frame of 70 by 45 starts at (35, 22).
    TArray<FVector> Points = {FVector(Width / 2, Height / 2, 0)};
    TArray<FVector> Active = Points;
    while (Active.Num() > 0)
    {
        // The pick uses up a draw even when one active point is left and the range is 0 to 0.
        const int32 Picked = Draw(0, Active.Num() - 1);
        // Base is a copy because adding to Active below can move the array's storage.
        const FVector Base = Active[Picked];
        bool bAccepted = false;
        // The tries go on after an accepted candidate, so a pass costs a fixed number of draws:
        // one pick plus two per try, 9 with 4 tries.
        for (int32 Try = 0; Try < Tries; ++Try)
        {
            const float Direction = FMath::DegreesToRadians(static_cast<float>(Draw(0, 359)));
            const float Distance = static_cast<float>(Draw(Radius, 2 * Radius));
            // Flooring can pull a candidate closer to its own base than the drawn distance. At
            // radius 6, distance 6 and 45 degrees the offset 4.24 becomes 4 on both axes, which is
            // 5.66 away, so the base itself rules the candidate out.
            const FVector Candidate(std::floor(Base.X + Distance * std::cos(Direction)),
                                    std::floor(Base.Y + Distance * std::sin(Direction)), 0.0f);
            const bool bInFrame = Candidate.X >= 0 && Candidate.X < Width && Candidate.Y >= 0 && Candidate.Y < Height;
            if (bInFrame && std::all_of(Points.begin(), Points.end(),
                                        [&](const FVector& Point)
                                        { return FVector::Dist(Point, Candidate) >= static_cast<float>(Radius); }))
            {
                Points.Add(Candidate);
                Active.Add(Candidate);
                bAccepted = true;
            }
        }
        if (!bAccepted)
        {
            // A point retires only after a pass in which all its tries failed. RemoveAt keeps the
            // order of the rest, which matters because later picks are indices into this array.
            Active.RemoveAt(Picked);
        }
    }
    return Points;
}
} // namespace

TEST_F(CpuPoissonSampler, FillsTheAreasOwnFrameWithWholePointsNoNearerThanTheRadius)
{
    struct FCase
    {
        float4 Area;
        int32 Radius;
        int32 Width;
        int32 Height;
    };
    // The frame is the distance between the two corners, cut to whole units, whichever corner
    // comes first. In the second case x gives 300.5, cut to 300, and y runs backwards from 300 to
    // 100.9, so 199.1 becomes 199.
    const FCase Cases[] = {
        {{0, 0, 300, 200}, 10, 300, 200},
        {{-500.5f, 300, -200, 100.9f}, 7, 300, 199},
        {{0, 0, 60, 45}, 2, 60, 45},
        {{10, 10, 410, 410}, 30, 400, 400},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height << " at " << Case.Radius);
        srand(5);
        Log.Clear();
        const TArray<FVector> Points = Generator->PoissonDiskSampleCPU(Case.Radius, 30, Case.Area);
        ASSERT_GT(Points.Num(), 20);
        // Points are relative to the frame, not to the area: the area from 10 to 410 starts at
        // (200, 200), not at (210, 210).
        EXPECT_EQ(Points[0], FVector(Case.Width / 2, Case.Height / 2, 0));
        for (const FVector& Point : Points)
        {
            ASSERT_TRUE(IsWhole(Point.X) && IsWhole(Point.Y) && Point.Z == 0.0f) << *Point.ToString();
            ASSERT_TRUE(Point.X >= 0 && Point.X < Case.Width && Point.Y >= 0 && Point.Y < Case.Height)
                << *Point.ToString();
        }
        EXPECT_GE(ClosestPair(Points), static_cast<float>(Case.Radius));
        // Thirty tries per point leave little room for another: the disks of radius / 2 cover much of the frame.
        const float Covered = Points.Num() * PI * Case.Radius * Case.Radius / 4.0f;
        // For the first case a disk of radius 5 covers about 78.5, so passing 0.4 * 300 * 200 =
        // 24000 takes at least 306 points.
        EXPECT_GT(Covered, 0.4f * Case.Width * Case.Height);
        EXPECT_EQ(Log.CountLine(FString::Printf(TEXT("LogTemp: points : %i"), Points.Num())), 1);
    }
}

TEST_F(CpuPoissonSampler, DrawsThePickThenEachTrysDirectionAndDistance)
{
    for (const unsigned Seed : {3u, 41u})
    {
        SCOPED_TRACE(Seed);
        // No srand follows, so the comparison depends on rand() standing at the start of the
        // seed's sequence when FractionsAfterSeed returns. At 9 draws a pass, 20000 fractions last
        // for more than 2200 passes.
        const std::vector<float> Fractions = FractionsAfterSeed(Seed, 20000);
        const TArray<FVector> Points = Generator->PoissonDiskSampleCPU(6, 4, float4{0, 0, 70, 45});
        ASSERT_GT(Points.Num(), 10);
        // Array equality includes the order, so the points must also be accepted in the same
        // sequence.
        EXPECT_EQ(Points, PointsForTheDraws(Fractions, 6, 4, 70, 45));
    }
}

TEST_F(CpuPoissonSampler, GivesTheSamePointsForEveryAreaOfTheSameSizeUnderOneSeed)
{
    srand(21);
    const TArray<FVector> AtOrigin = Generator->PoissonDiskSampleCPU(12, 30, float4{0, 0, 250, 180});
    srand(21);
    // The corners are swapped along x, and the size is still 250 by 180.
    const TArray<FVector> Elsewhere = Generator->PoissonDiskSampleCPU(12, 30, float4{1250, -40, 1000, 140});
    EXPECT_EQ(AtOrigin, Elsewhere);
}

TEST_F(CpuPoissonSampler, KeepsOnlyTheFirstPointWithoutTriesOrWidth)
{
    struct FCase
    {
        int32 Tries;
        float4 Area;
        FVector First;
    };
    // Without tries the first point is dropped from the active ones after a single pass. With a
    // side of 0 no coordinate can be both at least 0 and below 0, so every candidate falls
    // outside, while the first point stays: 101 by 0 gives (50, 0).
    const FCase Cases[] = {
        {0, {0, 0, 100, 80}, FVector(50, 40, 0)},
        {-3, {0, 0, 100, 80}, FVector(50, 40, 0)},
        {30, {20, 0, 20, 80}, FVector(0, 40, 0)},
        {30, {0, 5, 101, 5}, FVector(50, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.First.ToString());
        Log.Clear();
        const TArray<FVector> Points = Generator->PoissonDiskSampleCPU(10, Case.Tries, Case.Area);
        ASSERT_EQ(Points.Num(), 1);
        EXPECT_EQ(Points[0], Case.First);
        EXPECT_EQ(Log.CountLine(TEXT("LogTemp: points : 1")), 1);
    }
}

TEST_F(CpuPoissonSampler, RefusesARadiusBelowTwo)
{
    for (const int32 Radius : {1, 0, -4})
    {
        Log.Clear();
        EXPECT_EQ(Generator->PoissonDiskSampleCPU(Radius, 30, float4{0, 0, 100, 100}).Num(), 0);
        EXPECT_EQ(Log.CountLine(FString::Printf(
                      TEXT("LogTemp: Error: Poisson disk sampling needs a radius of at least 2, not %i."), Radius)),
                  1);
    }
    // Checked once after all three radii: a refusal comes before any progress task is opened.
    EXPECT_EQ(Feedback.GetSlowTasks().Num(), 0);
}

// Sides and radii beyond int32: the grid of 2147483647 units a side is refused by its size, and the largest radius,
// whose candidates reach twice as far, leaves the first point alone.
TEST_F(CpuPoissonSampler, SidesAndRadiiBeyondInt32StayWithinIt)
{
    EXPECT_EQ(Generator->PoissonDiskSampleCPU(10, 30, float4{0, 0, 3e9f, 3e9f}).Num(), 0);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: Poisson disk sampling of 2147483647 by 2147483647 at radius 10 "
                                 "needs too many grid cells.")),
              1);
    // Twice this radius is 4294967294, which int32 cannot hold. Every candidate lies at least
    // 2147483647 from (50, 50), far outside the 100 by 100 frame, so none is accepted.
    const TArray<FVector> Points = Generator->PoissonDiskSampleCPU(2147483647, 30, float4{0, 0, 100, 100});
    EXPECT_EQ(Points, TArray<FVector>({FVector(50, 50, 0)}));
}

// With a radius of 10 the cells are 7 wide and the grid of a 100 by 100 frame has 15 by 15 of them.
TEST_F(CpuPoissonSampler, TestsACandidateAgainstEveryStoredPointThatCanBeNearerThanTheRadius)
{
    // A cell's diagonal is 7 * sqrt(2), about 9.9, so two points at least 10 apart never share a
    // cell. The fifteenth cell reaches from 98 to 105, past the frame's edge at 100, which is why
    // frame and grid limits are tested separately.
    struct FCase
    {
        const char* Name;
        FVector Stored;
        FVector Candidate;
        bool bFar;
    };
    // Neighbours two cells away still matter: x 20 lies in cell 2 and x 28 in cell 4, yet they are
    // only 8 apart. A distance of exactly 10 counts as far, and a candidate outside the frame is
    // never far, however distant the stored points are.
    const FCase Cases[] = {
        {"same cell", FVector(50, 50, 0), FVector(52, 51, 0), false},
        {"next cell", FVector(50, 50, 0), FVector(57, 50, 0), false},
        {"two cells along x", FVector(20, 20, 0), FVector(28, 20, 0), false},
        {"two cells across, one up", FVector(20, 20, 0), FVector(28, 22, 0), false},
        {"stored at the origin", FVector(0, 0, 0), FVector(3, 4, 0), false},
        {"exactly the radius away", FVector(20, 20, 0), FVector(30, 20, 0), true},
        {"far away", FVector(20, 20, 0), FVector(60, 60, 0), true},
        {"outside the frame", FVector(20, 20, 0), FVector(100, 60, 0), false},
        {"below the frame", FVector(20, 20, 0), FVector(60, -1, 0), false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // No tries: the grid is laid out and holds only the first point, at (50, 50).
        Generator->PoissonDiskSampleCPU(10, 0, float4{0, 0, 100, 100});
        // The first point is in the grid as well and can rule a candidate out by itself, so the
        // expected result needs both points to be far.
        const bool bFirstIsFar = FVector::Dist(FVector(50, 50, 0), Case.Candidate) >= 10.0f;
        FVector Stored = Case.Stored;
        Generator->AddToGrid(Stored, 7.0f, 15, 15);
        EXPECT_EQ(Generator->IsFarFromNeighbours(7, 15, 15, Case.Candidate, 10, 100, 100), Case.bFar && bFirstIsFar);
    }
}

TEST_F(CpuPoissonSampler, StoresOnlyPointsInsideTheGrid)
{
    Generator->PoissonDiskSampleCPU(10, 0, float4{0, 0, 100, 100});
    // Valid cell indices run from 0 to 14. Both 105 / 7 and 106 / 7 give 15, while -3 / 7 cut
    // towards zero would give 0, so a negative coordinate must be caught before it turns into an
    // index.
    for (FVector Outside : {FVector(-3, 20, 0), FVector(20, 105, 0), FVector(106, 20, 0)})
    {
        Generator->AddToGrid(Outside, 7.0f, 15, 15);
    }
    // These candidates lie 5, 7 and 7 from the three outside points. Had one of those been stored
    // in a cell near the edge, its candidate would be reported as too near.
    EXPECT_TRUE(Generator->IsFarFromNeighbours(7, 15, 15, FVector(2, 20, 0), 10, 100, 100));
    EXPECT_TRUE(Generator->IsFarFromNeighbours(7, 15, 15, FVector(20, 98, 0), 10, 100, 100));
    EXPECT_TRUE(Generator->IsFarFromNeighbours(7, 15, 15, FVector(99, 20, 0), 10, 100, 100));
}

TEST_F(CpuPoissonSampler, RunsUnderATwoFrameTaskThatNeverPollsTheCancelButton)
{
    srand(9);
    const int32 Uncancelled = Generator->PoissonDiskSampleCPU(10, 30, float4{0, 0, 200, 200}).Num();
    Feedback.RequestCancel();
    // The same seed repeats the first run's draws, so an equal count shows that the pending cancel
    // request did not cut the sampling short.
    srand(9);
    EXPECT_EQ(Generator->PoissonDiskSampleCPU(10, 30, float4{0, 0, 200, 200}).Num(), Uncancelled);

    ASSERT_EQ(Feedback.GetSlowTasks().Num(), 2);
    // Each call opens one task; index 1 is the run made after the cancel request.
    const FRecordedSlowTask& Task = Feedback.GetSlowTasks()[1];
    EXPECT_EQ(Task.AmountOfWork, 2.0f);
    EXPECT_EQ(FTextInspector::GetNamespace(Task.DefaultMessage), TEXT("PoissonDisk"));
    EXPECT_EQ(FTextInspector::GetKey(Task.DefaultMessage), TEXT("PoissonDiskGenerating"));
    EXPECT_EQ(Task.DefaultMessage.ToString(), TEXT("Loading points for Poisson Disk"));
    EXPECT_TRUE(Task.bDialogRequested && Task.bShowCancelButton && Task.bAllowInPIE);
    EXPECT_EQ(Task.DialogDelay, 1.0f);
    EXPECT_TRUE(Task.bEnded);
    ASSERT_EQ(Task.Frames.Num(), 2);
    // The two frames' expected work of 1 each adds up to the task's amount of 2.
    EXPECT_EQ(Task.Frames[0].ExpectedWork, 1.0f);
    EXPECT_EQ(Task.Frames[0].Text.ToString(), TEXT("Loading points for Poisson Disk"));
    EXPECT_EQ(Task.Frames[1].ExpectedWork, 1.0f);
    EXPECT_EQ(FTextInspector::GetKey(Task.Frames[1].Text), TEXT("PoissonDiskSample"));
    EXPECT_EQ(Task.Frames[1].Text.ToString(), TEXT("PoissonDiskSamplingFinished"));
}
