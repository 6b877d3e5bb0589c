// Flowers around a position: how many, of which type, where and how they stand.
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "EngineLayer/LogCapture.h"
#include "GrassBlade.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using fenwold::engine::testing::FLogCapture;

namespace
{
/** A seed after which the first rand() returns Value. */
unsigned SeedWhoseFirstDrawIs(int Value)
{
    for (unsigned Seed = 0;; ++Seed)
    {
        srand(Seed);
        if (rand() == Value)
        {
            return Seed;
        }
    }
}

/** A seed whose first two fractions lie on either side of one half, the first at 0.3 or more. */
unsigned SeedSplittingTheFirstTwoDraws()
{
    for (unsigned Seed = 1;; ++Seed)
    {
        const std::vector<float> Fractions = FractionsAfterSeed(Seed, 2);
        if (Fractions[0] >= 0.3f && (Fractions[0] < 0.5f) != (Fractions[1] < 0.5f))
        {
            return Seed;
        }
    }
}

/** The point of a turf of Radius around Centre out of its two fractions, the angle's and the distance's. */
FVector TurfPoint(const FVector& Centre, int32 Radius, float AngleFraction, float DistanceFraction)
{
    const float Angle = (1000.0f * AngleFraction) / 1000.0f * 6.2831855f;
    const float R = static_cast<float>(Radius);
    const float U = (-R * 1000.0f + (R * 1000.0f - -R * 1000.0f) * DistanceFraction) / 1000.0f;
    const float Distance = R * U * U;
    return FVector(Centre.X + Distance * std::cos(Angle), Centre.Y + Distance * std::sin(Angle), Centre.Z);
}

/** The first fraction drawn after srand(Seed). */
float FirstFraction(unsigned Seed)
{
    srand(Seed);
    return static_cast<float>(rand()) / 32767.0f;
}
} // namespace

class FlowerScatter : public FGrassWorldTest
{
protected:
    static int32 Daisies(const AGrassBlade* Actor)
    {
        return GrassComponent(Actor, TEXT("daisyInstances"))->GetInstanceCount();
    }
    static int32 Violas(const AGrassBlade* Actor)
    {
        return GrassComponent(Actor, TEXT("violaInstances"))->GetInstanceCount();
    }

    FQuat Alignment = FQuat(1, 2, 3, 4);
};

TEST_F(FlowerScatter, DrawsTheCountFromTheSpawnWeightsPowerOfOneFraction)
{
    struct FCase
    {
        float SpawnWeight;
        int32 Min;
        int32 Max;
    };
    const FCase Cases[] = {{1.0f, 0, 10}, {1.0f, 3, 8}, {2.0f, 0, 10}, {0.5f, 0, 10}, {0.0f, 2, 40}, {1.5f, 5, 5}};
    for (const FCase& Case : Cases)
    {
        for (const unsigned Seed : {1u, 2u, 77u, 4001u})
        {
            SCOPED_TRACE(testing::Message() << "weight " << Case.SpawnWeight << " seed " << Seed);
            const double Power = std::pow(static_cast<double>(FirstFraction(Seed)), 2.0 - Case.SpawnWeight);
            const int32 Expected = static_cast<int32>(std::floor(Case.Min + (Case.Max - Case.Min) * Power));
            AGrassBlade* Actor = LooseActor<AGrassBlade>();
            srand(Seed);
            EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), Case.Min, Case.Max, 3.0f, ETLFlower::Daisy, false,
                                          Alignment, Case.SpawnWeight),
                      Expected);
            EXPECT_EQ(Daisies(Actor), Expected);
            EXPECT_EQ(Violas(Actor), 0);
        }
    }
}

// One draw for the count, one for the type of a mixed call, then per flower the angle and the distance of its point
// and its yaw. The first two fractions lie on either side of one half, so that the count and the type tell which
// came first.
TEST_F(FlowerScatter, DrawsTheCountThenTheTypeThenEachFlowersPointAndYaw)
{
    enum EFlowerDraw
    {
        Angle,
        Distance,
        Yaw,
        DrawsPerFlower
    };
    const std::vector<float> Fractions = FractionsAfterSeed(SeedSplittingTheFirstTwoDraws(), 2 + DrawsPerFlower * 10);
    const int32 Count = static_cast<int32>(std::floor(10.0 * static_cast<double>(Fractions[0])));
    const bool bViola = WholeNumberFrom(Fractions[1], 0, 1) == 1;
    const FVector Centre(100, 50, 7);

    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    ASSERT_GE(Count, 3);
    ASSERT_EQ(Actor->SpawnFlowers(Centre, 0, 10, 3.0f, ETLFlower::Mixed, false, Alignment, 1.0f), Count);
    EXPECT_EQ(bViola ? Daisies(Actor) : Violas(Actor), 0);
    const TArray<FTransform> Flowers =
        InstancesOf(GrassComponent(Actor, bViola ? TEXT("violaInstances") : TEXT("daisyInstances")));
    ASSERT_EQ(Flowers.Num(), Count);
    for (int32 Flower = 0; Flower < Count; ++Flower)
    {
        SCOPED_TRACE(Flower);
        const float* Draw = &Fractions[2 + DrawsPerFlower * Flower];
        EXPECT_TRUE(Flowers[Flower].GetLocation().Equals(TurfPoint(Centre, 3, Draw[Angle], Draw[Distance]), 1e-3f))
            << *Flowers[Flower].GetLocation().ToString();
        EXPECT_EQ(YawDegrees(Flowers[Flower].GetRotation()), WholeNumberFrom(Draw[Yaw], 0, 359));
    }
}

TEST_F(FlowerScatter, ReachesTheMaximumUnderWeightOneOnlyOnTheLargestDraw)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    srand(SeedWhoseFirstDrawIs(32767));
    EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 0, 2, 1.0f, ETLFlower::Viola, false, Alignment, 1.0f), 2);
    srand(SeedWhoseFirstDrawIs(32766));
    EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 0, 2, 1.0f, ETLFlower::Viola, false, Alignment, 1.0f), 1);
    // Weight 2: u^0 is 1, also for a zero draw.
    srand(SeedWhoseFirstDrawIs(0));
    EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 0, 2, 1.0f, ETLFlower::Viola, false, Alignment, 2.0f), 2);
    EXPECT_EQ(Violas(Actor), 5);
    EXPECT_EQ(Alignment, FQuat(1, 2, 3, 4));
}

// Above weight 2 the exponent is negative: a zero draw counts as the smallest draw above it, and a count beyond a
// whole number is refused.
TEST_F(FlowerScatter, BoundsTheCountOfANegativeExponent)
{
    FLogCapture Log;
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    const unsigned ZeroDraw = SeedWhoseFirstDrawIs(0);
    srand(ZeroDraw);
    EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 1, 2, 1.0f, ETLFlower::Daisy, false, Alignment, 3.0f), 32768);
    EXPECT_EQ(Daisies(Actor), 32768);

    for (const float SpawnWeight : {10.0f, NAN})
    {
        srand(ZeroDraw);
        EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 0, 2, 1.0f, ETLFlower::Daisy, false, Alignment, SpawnWeight),
                  0);
    }
    srand(SeedWhoseFirstDrawIs(1));
    EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 0, 2, 1.0f, ETLFlower::Daisy, false, Alignment, 6.0f), 0);
    EXPECT_EQ(Daisies(Actor), 32768);
    int32 Refusals = 0;
    for (const FLogCapture::FEntry& Entry : Log.GetEntries())
    {
        Refusals += Entry.Verbosity == ELogVerbosity::Error && Entry.Message.Contains(TEXT("no flowers spawned"));
    }
    EXPECT_EQ(Refusals, 3);
}

TEST_F(FlowerScatter, MixedChoosesOneTypeForAllFlowersOfACall)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    int32 DaisyCalls = 0;
    int32 ViolaCalls = 0;
    for (unsigned Seed = 1; Seed <= 40; ++Seed)
    {
        SCOPED_TRACE(Seed);
        srand(Seed);
        rand();
        const bool bDaisy = static_cast<float>(rand()) / 32767.0f < 0.5f;
        const int32 DaisiesBefore = Daisies(Actor);
        const int32 ViolasBefore = Violas(Actor);
        srand(Seed);
        EXPECT_EQ(Actor->SpawnFlowers(FVector(100, 50, 0), 6, 6, 2.0f, ETLFlower::Mixed, false, Alignment, 1.0f), 6);
        EXPECT_EQ(Daisies(Actor) - DaisiesBefore, bDaisy ? 6 : 0);
        EXPECT_EQ(Violas(Actor) - ViolasBefore, bDaisy ? 0 : 6);
        (bDaisy ? DaisyCalls : ViolaCalls) += 1;
    }
    EXPECT_GT(DaisyCalls, 5);
    EXPECT_GT(ViolaCalls, 5);
}

// Below 1 the inner radius cuts to 0: every flower stands on the position, each with its own yaw and scale 1.
TEST_F(FlowerScatter, AnInnerRadiusBelowOneStandsEveryFlowerOnThePosition)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    srand(3);
    ASSERT_EQ(Actor->SpawnFlowers(FVector(100, 50, 7), 30, 30, 0.5f, ETLFlower::Viola, false, Alignment, 1.0f), 30);
    TArray<int32> Yaws;
    for (const FTransform& Flower : InstancesOf(GrassComponent(Actor, TEXT("violaInstances"))))
    {
        EXPECT_EQ(Flower.GetLocation(), FVector(100, 50, 7));
        EXPECT_EQ(Flower.GetScale3D(), FVector(1, 1, 1));
        Yaws.AddUnique(YawDegrees(Flower.GetRotation()));
    }
    EXPECT_GT(Yaws.Num(), 20);
}

TEST_F(FlowerScatter, SkippedFlowersStillCount)
{
    AGrassBlade* AtOrigin = LooseActor<AGrassBlade>();
    EXPECT_EQ(AtOrigin->SpawnFlowers(FVector::ZeroVector, 4, 4, 0.5f, ETLFlower::Daisy, false, Alignment, 1.0f), 4);
    EXPECT_EQ(Daisies(AtOrigin), 0);

    // No ground in the world: every probe misses, and the last one still writes the alignment.
    AGrassBlade* OverNothing = SpawnGrassActor();
    EXPECT_EQ(OverNothing->SpawnFlowers(FVector(100, 50, 0), 4, 4, 2.0f, ETLFlower::Daisy, true, Alignment, 1.0f), 4);
    EXPECT_EQ(Daisies(OverNothing), 0);
    EXPECT_EQ(Alignment, FQuat::Identity);
}

TEST_F(FlowerScatter, SnappedFlowersStandOnTheGroundTiltedWithIt)
{
    SpawnRampLandscape();
    AGrassBlade* Actor = SpawnGrassActor();
    ASSERT_EQ(Actor->SpawnFlowers(FVector(-300, 100, 0), 10, 10, 2.0f, ETLFlower::Daisy, true, Alignment, 1.0f), 10);
    const FVector Normal = FVector(-1, 0, 1).GetSafeNormal();
    const TArray<FTransform> Flowers = InstancesOf(GrassComponent(Actor, TEXT("daisyInstances")));
    ASSERT_EQ(Flowers.Num(), 10);
    for (const FTransform& Flower : Flowers)
    {
        EXPECT_NEAR(Flower.GetLocation().Z, Flower.GetLocation().X + 500.0f, 1e-2f);
        EXPECT_TRUE(Flower.GetRotation().GetAxisZ().Equals(Normal, 1e-4f));
        // The yaw first, then the tilt: the forward axis stays in the ground's plane.
        EXPECT_NEAR(Flower.GetRotation().GetAxisX() | Normal, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(Alignment.Equals(AGrassBlade::RotationFromNormal(FVector(0, 0, 1), Normal), 1e-5f));
}
