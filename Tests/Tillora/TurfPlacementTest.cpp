// Turfs on the grass actor: the billboard and blade scatter, and snapping to the terrain below.
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "GrassBlade.h"
#include "Landscape.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Compares axis by axis, so the tolerance bounds the error on X, Y and Z separately and not the
// distance between the points.
void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-3f)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *Actual.ToString() << " is not " << *Expected.ToString();
}

// Leaves Z out, so the result measures the scatter around a centre and does not change with the
// height of the ground.
float Horizontal(const FVector& A, const FVector& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}
} // namespace

// Reads back what the actor placed, through components looked up by property name. The names are
// plain text, so a renamed property still compiles and shows up only when the tests run.
class TurfPlacement : public FGrassWorldTest
{
protected:
    static TArray<FTransform> Blades(const AGrassBlade* Actor)
    {
        return InstancesOf(GrassComponent(Actor, TEXT("grassBlades")));
    }
    static TArray<FTransform> Billboards(const AGrassBlade* Actor)
    {
        return InstancesOf(GrassComponent(Actor, TEXT("billboardTurfInstances")));
    }
    static TArray<FTransform> Cubes(const AGrassBlade* Actor)
    {
        return InstancesOf(GrassComponent(Actor, TEXT("debugCubes")));
    }
};

// The draws of one turf, in order: the billboard's yaw and height scale, then per blade the two of its point, its
// yaw and its height scale.
TEST_F(TurfPlacement, DrawsTheBillboardFirstThenEachBladesPointYawAndScale)
{
    // No terrain is needed here: the sixth argument of SpawnTurf, which asks for snapping, is
    // false below, so an actor outside a world is enough.
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    const int32 BladeCount = 3;
    srand(7);
    std::vector<float> Fractions;
    // Two draws for the billboard and four per blade make 14 for three blades.
    for (int Draw = 0; Draw < 2 + 4 * BladeCount; ++Draw)
    {
        Fractions.push_back(static_cast<float>(rand()) / 32767.0f);
    }
    // Rewinds the generator so that SpawnTurf draws the values just recorded. A call to rand()
    // between this line and the spawn would shift all the expectations below.
    srand(7);
    Actor->SpawnTurf(BladeCount, 2, FVector(100, 200, 0), false, 5, false, FQuat::Identity);

    // Whole degrees from 0 to 359: a fraction of 0.5 gives 180, and a fraction of exactly 1 gives
    // 360, which the minimum cuts back to 359.
    const auto Yaw = [&](int Draw) { return FMath::Min(static_cast<int32>(Fractions[Draw] * 360.0f), 359); };
    // The height is either 1 or 2: a fraction of 0.49 truncates to 0 and gives 1, while 0.5 and
    // above give 2. The minimum keeps a fraction of 1 from giving 3.
    const auto Scale = [&](int Draw) { return 1.0f + FMath::Min(static_cast<int32>(Fractions[Draw] * 2.0f), 1); };
    const TArray<FTransform> Billboard = Billboards(Actor);
    const TArray<FTransform> Placed = Blades(Actor);
    ASSERT_EQ(Billboard.Num(), 1);
    EXPECT_EQ(YawDegrees(Billboard[0].GetRotation()), Yaw(0));
    EXPECT_EQ(Billboard[0].GetScale3D(), FVector(1, 1, Scale(1)));
    ASSERT_EQ(Placed.Num(), BladeCount);
    for (int32 Blade = 0; Blade < BladeCount; ++Blade)
    {
        SCOPED_TRACE(Blade);
        // Skips the billboard's two draws and four for each earlier blade. Blade 1 starts at draw
        // 6: angle 6, distance 7, yaw 8, height 9.
        const int First = 2 + 4 * Blade;
        const float Angle = Fractions[First] * 6.2831855f;
        // U runs from -2 to 2 for radius 2, and the distance is the radius times U squared. A
        // fraction of 0.5 gives U = 0, the centre; 0.75 gives U = 1 and distance 2; 0 or 1 gives
        // the full reach of 8.
        const float U = -2.0f + 4.0f * Fractions[First + 1];
        const float Distance = 2.0f * U * U;
        const FTransform& Transform = Placed[Blade];
        ExpectNear(Transform.GetLocation(),
                   FVector(100 + Distance * std::cos(Angle), 200 + Distance * std::sin(Angle), 0));
        EXPECT_EQ(YawDegrees(Transform.GetRotation()), Yaw(First + 2));
        EXPECT_EQ(Transform.GetScale3D(), FVector(1, 1, Scale(First + 3)));
    }
}

// Blades reach out to R cubed, not R, and gather near the centre.
TEST_F(TurfPlacement, ScattersBladesUpToTheRadiusCubedWithRandomYawAndHeight)
{
    struct FCase
    {
        int32 Radius;
        float Reach;
    };
    for (const FCase Case : {FCase{2, 8.0f}, FCase{3, 27.0f}})
    {
        SCOPED_TRACE(Case.Radius);
        AGrassBlade* Actor = LooseActor<AGrassBlade>();
        // A fixed seed repeats the same scatter on each run with the same run time, so the
        // statistical bounds below do not pass or fail by chance.
        srand(11);
        const FVector Centre(100, 200, 0);
        // Turfs add to the instances already on the actor, so 50 turfs of 20 blades around one
        // centre give a single sample of 1000.
        for (int Turf = 0; Turf < 50; ++Turf)
        {
            Actor->SpawnTurf(20, Case.Radius, Centre, false, 5, false, FQuat::Identity);
        }
        ASSERT_EQ(Blades(Actor).Num(), 1000);
        float Farthest = 0.0f;
        int32 NearCentre = 0;
        TArray<int32> Heights;
        int32 LowestYaw = 360;
        int32 HighestYaw = -1;
        for (const FTransform& Blade : Blades(Actor))
        {
            const float Distance = Horizontal(Blade.GetLocation(), Centre);
            Farthest = FMath::Max(Farthest, Distance);
            // For radius 2 this counts blades nearer than 2 units, which are those with |U| below
            // 1, half of its range from -2 to 2.
            NearCentre += Distance < Case.Reach / 4.0f ? 1 : 0;
            EXPECT_EQ(Blade.GetLocation().Z, 0.0f);
            Heights.AddUnique(static_cast<int32>(Blade.GetScale3D().Z));
            LowestYaw = FMath::Min(LowestYaw, YawDegrees(Blade.GetRotation()));
            HighestYaw = FMath::Max(HighestYaw, YawDegrees(Blade.GetRotation()));
        }
        EXPECT_LE(Farthest, Case.Reach + 1e-3f);
        // Passing 0.9 of the reach takes |U| above about 0.949 of the radius, which some 5 in 100
        // draws give, so about 50 of the 1000 blades should qualify.
        EXPECT_GT(Farthest, Case.Reach * 0.9f);
        // A quarter of the reach holds half of the blades: u squared below 1/4 for |u| below R/2.
        EXPECT_GT(NearCentre, 400);
        EXPECT_EQ(Heights.Num(), 2);
        EXPECT_TRUE(Heights.Contains(1) && Heights.Contains(2));
        // A thousand draws over 360 degrees give each degree almost three times on average, so the
        // three lowest and the three highest degrees together leave ample room for an uneven
        // sample.
        EXPECT_LE(LowestYaw, 2);
        EXPECT_GE(HighestYaw, 357);
    }
}

// Tries each condition alone: the switch with a centre away from the origin, then the origin with
// the switch left at its default. The full count of 20 blades shows that only the billboard is
// dropped.
TEST_F(TurfPlacement, SkipsTheBillboardUnderTheExperimentalSwitchOrAtTheOrigin)
{
    AGrassBlade* Experimental = LooseActor<AGrassBlade>();
    Experimental->experimentalLOD = true;
    Experimental->SpawnTurf(20, 2, FVector(100, 200, 0), false, 5, false, FQuat::Identity);
    EXPECT_EQ(Billboards(Experimental).Num(), 0);
    EXPECT_EQ(Blades(Experimental).Num(), 20);

    AGrassBlade* AtOrigin = LooseActor<AGrassBlade>();
    AtOrigin->SpawnTurf(20, 2, FVector::ZeroVector, false, 5, false, FQuat::Identity);
    EXPECT_EQ(Billboards(AtOrigin).Num(), 0);
    EXPECT_EQ(Blades(AtOrigin).Num(), 20);
}

TEST_F(TurfPlacement, DebugCubesFollowEveryInstanceTurnedByItsYawOnly)
{
    SpawnRampLandscape();
    AGrassBlade* Actor = SpawnGrassActor();
    Actor->SpawnTurf(10, 2, FVector(-300, 100, 0), true, 5, true, FQuat::Identity);
    // The billboard has to go in before the blades, because the loop pairs this array with the
    // cubes by index: 1 + 10 = 11 entries.
    TArray<FTransform> Placed = Billboards(Actor);
    Placed.Append(Blades(Actor));
    const TArray<FTransform> DebugCubes = Cubes(Actor);
    // The ramp rises one unit in Z per unit of X, so its normal points along (-1, 0, 1). Tilt is
    // the rotation that brings the up axis onto that normal.
    const FQuat Tilt = AGrassBlade::RotationFromNormal(FVector(0, 0, 1), FVector(-1, 0, 1).GetSafeNormal());
    ASSERT_EQ(Placed.Num(), 11);
    ASSERT_EQ(DebugCubes.Num(), 11);
    for (int32 Index = 0; Index < Placed.Num(); ++Index)
    {
        SCOPED_TRACE(Index);
        // The billboard's cube comes first, then one per blade in order.
        const FTransform& Cube = DebugCubes[Index];
        ExpectNear(Cube.GetLocation(), Placed[Index].GetLocation());
        EXPECT_EQ(Cube.GetScale3D(), FVector(5, 5, 5));
        ExpectNear(Cube.GetRotation().GetAxisZ(), FVector(0, 0, 1));
        // A quaternion product applies its right side first, so this is the cube's yaw followed by
        // the tilt. It must equal the instance's rotation, which shows that the two differ by the
        // tilt alone.
        EXPECT_TRUE((Tilt * Cube.GetRotation()).Equals(Placed[Index].GetRotation(), 1e-5f));
    }
}

// A landscape at 50 is probed from 600 down to -600 around the blade's own height and the blade stands on it.
TEST_F(TurfPlacement, SnapsOntoALandscapeWithinTheProbeAroundThePoint)
{
    struct FCase
    {
        float Level;
        int32 TraceLength;
        bool bFound;
    };
    // A length of 1200 reaches 600 up and 600 down from the point. The levels near 600 lie less
    // than one unit inside or outside that range, and a length of zero or below finds nothing even
    // with ground in range.
    const FCase Cases[] = {
        {50.0f, 1200, true},        {599.21875f, 1200, true}, {-599.21875f, 1200, true},
        {-600.78125f, 1200, false}, {50.0f, 0, false},        {50.0f, -10, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Level << " with " << Case.TraceLength);
        // Each case gets its own world, so that the landscape of an earlier case cannot be hit.
        // World has to be switched before anything is spawned and put back once the case's world
        // is destroyed.
        UWorld* Previous = World;
        World = UWorld::CreateWorld(EWorldType::Game);
        SpawnFlatLandscape(Case.Level);
        AGrassBlade* Actor = SpawnGrassActor(Case.TraceLength);
        FVector Point(30, 40, 0);
        // Starts from a value that is not the identity, so the check below proves that the call
        // writes the rotation, also when it finds no ground.
        FQuat Alignment(1, 2, 3, 4);
        EXPECT_EQ(Actor->SnapToTerrain(Point, Alignment), Case.bFound);
        if (Case.bFound)
        {
            ExpectNear(Point, FVector(30, 40, Case.Level), 1e-2f);
        }
        EXPECT_EQ(Alignment, FQuat::Identity);
        World->DestroyWorld();
        World = Previous;
    }
}

TEST_F(TurfPlacement, BladesOnASlopeStandOnItTiltedWithTheGround)
{
    SpawnRampLandscape();
    AGrassBlade* Actor = SpawnGrassActor();
    Actor->SpawnTurf(20, 2, FVector(-300, 100, 0), false, 5, true, FQuat::Identity);
    const FVector Normal = FVector(-1, 0, 1).GetSafeNormal();
    TArray<FTransform> Placed = Billboards(Actor);
    Placed.Append(Blades(Actor));
    ASSERT_EQ(Placed.Num(), 21);
    for (const FTransform& Instance : Placed)
    {
        const FVector Location = Instance.GetLocation();
        // The ramp's height is X + 500, so a blade at X = -300 stands at 200. Checking against the
        // instance's own X covers the scatter too.
        EXPECT_NEAR(Location.Z, Location.X + 500.0f, 1e-2f);
        const FQuat Rotation = Instance.GetRotation();
        ExpectNear(Rotation.GetAxisZ(), Normal);
        // Turned about its own vertical axis first: its forward axis stays in the plane of the ground.
        EXPECT_NEAR(Rotation.GetAxisX() | Normal, 0.0f, 1e-4f);
        EXPECT_NEAR(Rotation.Size(), 1.0f, 1e-5f);
    }

    // On flat ground the rotation is the yaw alone.
    UWorld* Flat = World = UWorld::CreateWorld(EWorldType::Game);
    SpawnFlatLandscape(50.0f);
    AGrassBlade* OnFlat = SpawnGrassActor();
    OnFlat->SpawnTurf(5, 2, FVector(100, 100, 0), false, 5, true, FQuat::Identity);
    for (const FTransform& Blade : Blades(OnFlat))
    {
        // Yaws are drawn in whole degrees, so rebuilding the rotation from the rounded yaw alone
        // gives the same quaternion unless some tilt has crept in.
        const FQuat Yaw = FRotator(0, static_cast<float>(YawDegrees(Blade.GetRotation())), 0).Quaternion();
        EXPECT_TRUE(Blade.GetRotation().Equals(Yaw, 1e-5f)) << *Blade.GetRotation().ToString();
        EXPECT_NEAR(Blade.GetLocation().Z, 50.0f, 1e-2f);
    }
    Flat->DestroyWorld();
}

// Only a landscape (by name, any case) or an actor tagged "grassEnable" (any case) is ground.
TEST_F(TurfPlacement, AcceptsOnlyLandscapesAndActorsTaggedForGrass)
{
    struct FCase
    {
        const char* What;
        TArray<FName> Tags;
        const TCHAR* Name;
        bool bPlaced;
    };
    // The name counts when "landscape" is only a part of it, even on a plain box. A tag has to be
    // more than a partial match: "grass" is refused, and an accepted tag need not come first in
    // the list.
    const FCase Cases[] = {
        {"untagged box", {}, nullptr, false},
        {"box tagged in other capitals", {FName(TEXT("Rock")), FName(TEXT("GRASSenable"))}, nullptr, true},
        {"box named after a landscape", {}, TEXT("myLANDSCAPErock"), true},
        {"box tagged otherwise", {FName(TEXT("grass"))}, nullptr, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        UWorld* Previous = World;
        World = UWorld::CreateWorld(EWorldType::Game);
        // This landscape lies below the box and would be valid ground. That the refused boxes
        // leave no blades at all shows that the probe stops at a live actor that is not ground
        // instead of looking further down.
        SpawnFlatLandscape(0.0f);
        SpawnBox(100, 100, 200.0f, Case.Tags, Case.Name);
        AGrassBlade* Actor = SpawnGrassActor();
        Actor->SpawnTurf(20, 2, FVector(100, 100, 0), false, 5, true, FQuat::Identity);
        EXPECT_EQ(Billboards(Actor).Num(), Case.bPlaced ? 1 : 0);
        EXPECT_EQ(Blades(Actor).Num(), Case.bPlaced ? 20 : 0);
        for (const FTransform& Blade : Blades(Actor))
        {
            EXPECT_NEAR(Blade.GetLocation().Z, 200.0f, 1e-2f);
        }
        World->DestroyWorld();
        World = Previous;
    }
}

// A hit on an actor pending kill is passed through; the probe goes on one unit below it.
TEST_F(TurfPlacement, PassesThroughHitsWithoutALiveActor)
{
    SpawnFlatLandscape(0.0f);
    // Thin boards: the probe goes on from below them, not from inside.
    SpawnBox(100, 100, 300.0f, {}, nullptr, 0.5f)->MarkPendingKill();
    // The tag would make a live board valid ground. Pending kill comes first, so the probe passes
    // this one as well and ends on the landscape at 0.
    SpawnBox(100, 100, 100.5f, {FName(TEXT("grassEnable"))}, nullptr, 0.5f)->MarkPendingKill();
    AGrassBlade* Actor = SpawnGrassActor();
    FVector Point(100, 100, 0);
    FQuat Alignment;
    EXPECT_TRUE(Actor->SnapToTerrain(Point, Alignment));
    ExpectNear(Point, FVector(100, 100, 0), 1e-2f);
}

// A hit passed through within one unit above the end of the probe ends the loop: that is no ground.
TEST_F(TurfPlacement, APassThroughRightAboveTheEndOfTheProbeFindsNothing)
{
    // The probe ends at -600. Going on one unit below a hit near -599.5 would start at about
    // -600.5, beyond that end, so there is nothing left to trace.
    SpawnBox(100, 100, -599.5f, {}, nullptr, 0.2f)->MarkPendingKill();
    AGrassBlade* Actor = SpawnGrassActor();
    FVector Point(100, 100, 0);
    // The default constructor sets no values, and Point starts away from zero, so the two zero
    // vectors expected below must have been written by the failed call.
    FVector Normal;
    EXPECT_FALSE(Actor->TraceTerrain(Point, Normal));
    EXPECT_EQ(Point, FVector::ZeroVector);
    EXPECT_EQ(Normal, FVector::ZeroVector);
}

TEST_F(TurfPlacement, AnActorInNoWorldSnapsNothing)
{
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    // A length of zero finds nothing by itself, so a working one is set to leave the absent world
    // as the only cause.
    Actor->traceLength = 1200;
    Actor->SpawnTurf(20, 2, FVector(100, 100, 0), false, 5, true, FQuat::Identity);
    // An instance that finds no ground is left out; it is not placed at the height it was given.
    EXPECT_EQ(Billboards(Actor).Num(), 0);
    EXPECT_EQ(Blades(Actor).Num(), 0);
}
