// Random patches of grass with their position and index records, and the split of 16-bit records into bytes.
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "EngineLayer/LogCapture.h"
#include "GrassBlade.h"
#include "PointRegions.h"
#include "RandomPatch.h"

#include <cstdlib>
#include <vector>
#include <vector_types.h>

using fenwold::engine::testing::FLogCapture;

namespace
{
// Fills position slots before a call, so that a slot still holding it afterwards was not written.
constexpr float Untouched = -7.0f;

TArray<float> PositionsOf(int32 Slots)
{
    TArray<float> Positions;
    // A slot takes four floats: x, y, z and the code of the negative axes.
    Positions.Init(Untouched, 4 * Slots);
    return Positions;
}
} // namespace

class RandomPatch : public FGrassWorldTest
{
protected:
    static TArray<FTransform> Grass(const AGrassBlade* Actor)
    {
        return InstancesOf(GrassComponent(Actor, TEXT("activeGrassBladesInstances")));
    }
    static TArray<FTransform> Cubes(const AGrassBlade* Actor)
    {
        return InstancesOf(GrassComponent(Actor, TEXT("debugCubes")));
    }
};

// Places 8 instances from slot 3 in an array of 12, so slots 0 to 2 and slot 11 must keep their
// marker. The index array already holds one value, which shows that records are appended behind
// existing content.
TEST_F(RandomPatch, RecordsEveryPlacedInstanceAtItsSlot)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    TArray<float> Positions = PositionsOf(12);
    TArray<uint16> Indices = {7};
    srand(17);
    // The area is given as two opposite corners, here x from -40 to 40 and y from 30 down to -30.
    // Then come the switch for debug cubes, their scale, and whether to probe for ground; without
    // probing a loose actor is enough.
    Actor->PlaceRandomPatch(8, 3, float4{-40, 30, 40, -30}, FVector(5, 0, 12), Positions, Indices, true, 4, false);

    const TArray<FTransform> Placed = Grass(Actor);
    const TArray<FTransform> DebugCubes = Cubes(Actor);
    ASSERT_EQ(Placed.Num(), 8);
    ASSERT_EQ(DebugCubes.Num(), 8);
    ASSERT_EQ(Indices.Num(), 1 + 4 * 8);
    EXPECT_EQ(Indices[0], 7);
    for (int32 Slot = 0; Slot < 12; ++Slot)
    {
        SCOPED_TRACE(Slot);
        const int32 Placement = Slot - 3;
        if (Placement < 0 || Placement >= 8)
        {
            for (int32 Float = 0; Float < 4; ++Float)
            {
                EXPECT_EQ(Positions[4 * Slot + Float], Untouched);
            }
            continue;
        }
        const FVector Point = Placed[Placement].GetLocation();
        const FVector Offset = Point - FVector(5, 0, 12);
        // The offset from the origin has no fraction, because the drawn coordinate is cut to a
        // whole number first.
        EXPECT_EQ(Offset.X, static_cast<float>(static_cast<int32>(Offset.X)));
        EXPECT_TRUE(Offset.X >= -40 && Offset.X <= 40 && Offset.Y >= -30 && Offset.Y <= 30 && Offset.Z == 0);
        EXPECT_EQ(Positions[4 * Slot], Point.X);
        EXPECT_EQ(Positions[4 * Slot + 1], Point.Y);
        EXPECT_EQ(Positions[4 * Slot + 2], Point.Z);
        EXPECT_EQ(Positions[4 * Slot + 3], static_cast<float>(NegativeAxesCode(Point)));

        const int32 Yaw = YawDegrees(Placed[Placement].GetRotation());
        // Skips the value that was there before, then four values per placement: placement 2
        // starts at 1 + 8 = 9.
        const int32 Record = 1 + 4 * Placement;
        EXPECT_EQ(Indices[Record], 999);
        EXPECT_EQ(Indices[Record + 1], 30);
        EXPECT_EQ(Indices[Record + 2], Yaw);
        EXPECT_EQ(Indices[Record + 3], Yaw);
        EXPECT_EQ(Placed[Placement].GetScale3D(), FVector(1, 1, 1));

        const FTransform& Cube = DebugCubes[Placement];
        EXPECT_EQ(Cube.GetLocation(), Point);
        EXPECT_EQ(Cube.GetScale3D(), FVector(4, 4, 4));
        // The cube shares the blade's yaw but is also rolled by 90 degrees. The tolerance covers
        // the yaw having been recovered from a quaternion and rounded.
        EXPECT_TRUE(Cube.GetRotation().Equals(FRotator(0, static_cast<float>(Yaw), 90).Quaternion(), 1e-5f));
    }
}

// Per slot the yaw, then x, then y. The area's two ranges differ, so a swap of any two draws shows.
TEST_F(RandomPatch, DrawsEachSlotsYawThenXThenY)
{
    enum EPatchDraw
    {
        Yaw,
        X,
        Y,
        DrawsPerSlot
    };
    const int32 Slots = 8;
    // The patch has to begin at the first of these 24 draws. Anything that draws random numbers
    // between here and PlaceRandomPatch would shift the sequence and break the comparison.
    const std::vector<float> Fractions = FractionsAfterSeed(23, DrawsPerSlot * Slots);
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    TArray<float> Positions = PositionsOf(Slots);
    TArray<uint16> Indices;
    Actor->PlaceRandomPatch(Slots, 0, float4{-40, 30, 60, -30}, FVector(5, 0, 0), Positions, Indices, false, 5, false);

    ASSERT_EQ(Indices.Num(), 4 * Slots);
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        SCOPED_TRACE(Slot);
        // Slot 2 uses draws 6, 7 and 8.
        const float* Draw = &Fractions[DrawsPerSlot * Slot];
        EXPECT_EQ(Indices[4 * Slot + 2], WholeNumberFrom(Draw[Yaw], 0, 359));
        // A draw of 0.25 gives -40 + 25 = -15 for x, stored as -10 after the origin's 5. For y
        // below, the same draw gives 30 - 15 = 15.
        EXPECT_EQ(Positions[4 * Slot], 5.0f + static_cast<float>(static_cast<int32>(-40.0f + 100.0f * Draw[X])));
        EXPECT_EQ(Positions[4 * Slot + 1], static_cast<float>(static_cast<int32>(30.0f + -60.0f * Draw[Y])));
    }
}

// Each coordinate is cut toward zero before the origin is added.
TEST_F(RandomPatch, CodesTheSignsOfThePointAfterTheOrigin)
{
    struct FCase
    {
        FVector Origin;
        int32 Code;
    };
    const FCase Cases[] = {
        {FVector(-0.5f, -0.5f, -0.5f), 0},
        {FVector(-1.5f, 0, 0), 100},
        {FVector(0, -1, -2), 11},
        {FVector(-3, -3, -3), 111},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.Origin.ToString());
        AGrassBlade* Actor = LooseActor<AGrassBlade>();
        TArray<float> Positions = PositionsOf(1);
        TArray<uint16> Indices;
        // An empty area: every draw gives (0, 0).
        Actor->PlaceRandomPatch(1, 0, float4{0, 0, 0, 0}, Case.Origin, Positions, Indices, false, 5, false);
        // The origin keeps its fraction: -1.5 is stored as -1.5, not as -1. The code beside it
        // still counts -0.5 as not negative.
        EXPECT_EQ(Positions[0], Case.Origin.X);
        EXPECT_EQ(Positions[3], static_cast<float>(Case.Code));
        EXPECT_EQ(Cubes(Actor).Num(), 0);
    }
}

// Cut to int32, a coordinate beyond it saturates at its nearest end instead of turning into INT32_MIN.
TEST_F(RandomPatch, CoordinatesBeyondInt32SaturateToItsEnds)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    TArray<float> Positions = PositionsOf(3);
    TArray<uint16> Indices;
    // Both ranges lie wholly outside int32, x above it and y below it, so the outcome is the same
    // for any draw and no seed is needed.
    Actor->PlaceRandomPatch(3, 0, float4{3e9f, -3e9f, 4e9f, -4e9f}, FVector::ZeroVector, Positions, Indices, false, 5,
                            false);
    for (int32 Slot = 0; Slot < 3; ++Slot)
    {
        EXPECT_EQ(Positions[4 * Slot], 2147483647.0f);
        EXPECT_EQ(Positions[4 * Slot + 1], -2147483648.0f);
        // Only y is negative, which codes as 10.
        EXPECT_EQ(Positions[4 * Slot + 3], 10.0f);
    }
}

TEST_F(RandomPatch, AMissedProbeSkipsItsSlotAndItsIndexRecord)
{
    SpawnFlatLandscape(50.0f);
    AGrassBlade* Actor = SpawnGrassActor();
    TArray<float> Positions;
    // Zeros serve as the marker here: the ground is at 50, so a slot whose z is still 0 was never
    // placed.
    Positions.AddZeroed(4 * 40);
    TArray<uint16> Indices;
    srand(4);
    // The landscape ends at x = 500: about half of the points have no ground below them.
    Actor->PlaceRandomPatch(40, 0, float4{0, -100, 1000, 100}, FVector::ZeroVector, Positions, Indices, false, 5, true);

    const TArray<FTransform> Placed = Grass(Actor);
    // Both bounds matter: the test needs some hits and some misses, or one of the branches below
    // would go unchecked.
    ASSERT_GT(Placed.Num(), 5);
    ASSERT_LT(Placed.Num(), 35);
    ASSERT_EQ(Indices.Num(), 4 * Placed.Num());
    int32 Placement = 0;
    for (int32 Slot = 0; Slot < 40; ++Slot)
    {
        SCOPED_TRACE(Slot);
        if (Positions[4 * Slot + 2] == 0.0f)
        {
            EXPECT_EQ(Positions[4 * Slot], 0.0f);
            EXPECT_EQ(Positions[4 * Slot + 1], 0.0f);
            continue;
        }
        const FVector Point = Placed[Placement].GetLocation();
        EXPECT_LE(Point.X, 500.0f);
        EXPECT_NEAR(Point.Z, 50.0f, 1e-2f);
        EXPECT_EQ(Positions[4 * Slot], Point.X);
        EXPECT_EQ(Positions[4 * Slot + 2], Point.Z);
        EXPECT_EQ(Indices[4 * Placement + 2], YawDegrees(Placed[Placement].GetRotation()));
        // Advances on hits only. Positions keep a gap at a missed slot, while instances and index
        // records close up: if slot 0 misses and slot 1 hits, slot 1 matches placement 0.
        ++Placement;
    }
    EXPECT_EQ(Placement, Placed.Num());
}

TEST_F(RandomPatch, LeavesEverythingAsItWasWithoutSlotsOrRoomForThem)
{
    FLogCapture Log;
    struct FCase
    {
        int32 Count;
        int32 Start;
        int32 Slots;
        bool bRefused;
    };
    // A count of zero or less returns silently. The other three are refused with an error: 3 slots
    // do not fit in 2, slot 2 would need floats 8 to 11 of an array of 8, and a start of -1 lies
    // before the array.
    const FCase Cases[] = {{0, 0, 2, false}, {-3, 0, 0, false}, {3, 0, 2, true}, {1, 2, 2, true}, {1, -1, 2, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Count << " from " << Case.Start);
        Log.Clear();
        AGrassBlade* Actor = LooseActor<AGrassBlade>();
        TArray<float> Positions = PositionsOf(Case.Slots);
        TArray<uint16> Indices = {1, 2};
        srand(8);
        Actor->PlaceRandomPatch(Case.Count, Case.Start, float4{0, 0, 100, 100}, FVector::ZeroVector, Positions, Indices,
                                true, 5, false);
        // The call must not use up random numbers. After seeding again, the first draw equals this
        // one only if PlaceRandomPatch drew nothing in between.
        const int NextDraw = rand();
        srand(8);
        EXPECT_EQ(NextDraw, rand());
        EXPECT_EQ(Positions, PositionsOf(Case.Slots));
        EXPECT_EQ(Indices, TArray<uint16>({1, 2}));
        EXPECT_EQ(Grass(Actor).Num() + Cubes(Actor).Num(), 0);
        EXPECT_EQ(Log.CountLine(FString::Printf(
                      TEXT("LogTemp: Error: A patch of %i slots from slot %i does not fit in %i position floats."),
                      Case.Count, Case.Start, 4 * Case.Slots)),
                  Case.bRefused ? 1 : 0);
    }
}

// 4660 is 18 * 256 + 52, so 52 goes to the low bytes and 18 to the high ones. The 9 already in Low
// stays in front, which shows that the results are appended.
TEST(SplitShortsToBytes, AppendsTheLowAndHighBytesOfEachValue)
{
    TArray<uint8> Low = {9};
    TArray<uint8> High;
    SplitShortsToBytes({4660, 255, 256, 65535}, Low, High);
    EXPECT_EQ(Low, TArray<uint8>({9, 52, 255, 0, 255}));
    EXPECT_EQ(High, TArray<uint8>({18, 0, 1, 255}));
}
