/*
 * Checks line traces against landscapes, static mesh boxes and mesh instances, and the contents of
 * the FHitResult they fill. The fixture writes a flat and a sloping height map and loads a crate;
 * tests place these with SpawnLandscape and SpawnCrate and then mostly query through Trace. Later
 * tests change collision, mesh, position or lifetime between traces, to show that the world's
 * shapes follow their owners. Expected points follow from the height formula and the crate's
 * 100-unit size.
 */
#include "WorldFixture.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "EngineLayer/LogCapture.h"
#include "Landscape.h"

using fenwold::engine::testing::FLogCapture;

namespace
{
/** 11 x 11 samples, 100 units apart, centred on the origin. */
constexpr int FieldSize = 11;
const FTransform FieldPlacement(FRotator::ZeroRotator, FVector(-500, -500, 0), FVector(100, 100, 100));

void ExpectNear(const FVector& Actual, const FVector& Expected)
{
    // The tolerance of 0.01 units per component absorbs float rounding in the intersection.
    EXPECT_TRUE(Actual.Equals(Expected, 1e-2f)) << *Actual.ToString() << " is not " << *Expected.ToString();
}
} // namespace

class Traces : public FWorldTest
{
protected:
    void SetUp() override
    {
        FWorldTest::SetUp();
        // Local height (h - 32768) / 128 times the scale: 32832 stands 50 units high.
        WriteFlatHeightMap("Content/Landscapes/Flat.png", FieldSize, FieldSize, 32832);
        std::vector<std::uint16_t> Ramp;
        for (int Row = 0; Row < FieldSize; ++Row)
        {
            for (int Column = 0; Column < FieldSize; ++Column)
            {
                // Column 5, at x = 0, holds 33408, which is 640 / 128 * 100 = 500 units high.
                // Column 10 reaches 1000.
                Ramp.push_back(static_cast<std::uint16_t>(32768 + 128 * Column));
            }
        }
        WriteHeightMap("Content/Landscapes/Ramp.png", FieldSize, FieldSize, Ramp);
        Crate = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Crate.Crate"));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null Crate.
        ASSERT_NE(Crate, nullptr);
    }

    ALandscape* SpawnLandscape(const TCHAR* HeightMap)
    {
        auto* Landscape = World->SpawnActor<ALandscape>(ALandscape::StaticClass(), FieldPlacement);
        EXPECT_TRUE(Landscape->SetHeightMap(HeightMap));
        return Landscape;
    }

    /** A crate (100 x 100 x 100, standing on its origin) at Location. */
    AStaticMeshActor* SpawnCrate(const FVector& Location, const FVector& Scale = FVector::OneVector)
    {
        auto* Actor = World->SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(),
                                                          FTransform(FRotator::ZeroRotator, Location, Scale));
        Actor->GetStaticMeshComponent()->SetStaticMesh(Crate);
        return Actor;
    }

    FHitResult Trace(const FVector& Start, const FVector& End,
                     const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
                     const FCollisionResponseParams& Response = FCollisionResponseParams::DefaultResponseParam)
    {
        FHitResult Hit(ForceInit);
        const bool bHit = World->LineTraceSingleByChannel(Hit, Start, End, ECC_WorldStatic, Params, Response);
        // The return value and the flag in the hit must agree on each trace made through this
        // helper, so tests can look at the hit alone.
        EXPECT_EQ(bHit, Hit.bBlockingHit);
        return Hit;
    }

    UStaticMesh* Crate = nullptr;
};

TEST_F(Traces, AVerticalTraceHitsTheLandscapeFromAbove)
{
    ALandscape* Landscape = SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    EXPECT_EQ(Landscape->GetName(), FString(TEXT("Landscape_0")));

    const FHitResult Hit = Trace(FVector(30, 40, 600), FVector(30, 40, -600));
    EXPECT_TRUE(Hit.IsValidBlockingHit());
    ExpectNear(Hit.Location, FVector(30, 40, 50));
    ExpectNear(Hit.ImpactPoint, FVector(30, 40, 50));
    ExpectNear(Hit.Normal, FVector(0, 0, 1));
    ExpectNear(Hit.ImpactNormal, FVector(0, 0, 1));
    // The trace is 1200 units long and meets the surface after 600 - 50 = 550 of them; Time is
    // that fraction, Distance the length itself.
    EXPECT_NEAR(Hit.Time, 550.f / 1200.f, 1e-5f);
    EXPECT_NEAR(Hit.Distance, 550.f, 1e-2f);
    EXPECT_EQ(Hit.TraceStart, FVector(30, 40, 600));
    EXPECT_EQ(Hit.TraceEnd, FVector(30, 40, -600));
    EXPECT_EQ(Hit.GetActor(), Landscape);
    EXPECT_EQ(Hit.GetComponent(), Landscape->GetCollisionComponent());
}

TEST_F(Traces, ASlopeGivesItsNormalToVerticalAndSlantedTraces)
{
    SpawnLandscape(TEXT("/Game/Landscapes/Ramp"));
    // A surface rising one unit per unit of X leans back towards -X, so its normal is (-1, 0, 1)
    // at unit length.
    const FVector SlopeNormal = FVector(-1, 0, 1).GetSafeNormal();

    // The ramp rises one unit per unit along X: z = x + 500.
    FHitResult Hit = Trace(FVector(0, 0, 1000), FVector(0, 0, -1000));
    ExpectNear(Hit.Location, FVector(0, 0, 500));
    ExpectNear(Hit.Normal, SlopeNormal);

    // This trace falls one unit per unit along X, z = 500 - x, and so crosses z = x + 500 at x =
    // 0, halfway along.
    Hit = Trace(FVector(-400, 0, 900), FVector(400, 0, 100));
    ASSERT_TRUE(Hit.bBlockingHit);
    ExpectNear(Hit.Location, FVector(0, 0, 500));
    ExpectNear(Hit.Normal, SlopeNormal);
    EXPECT_NEAR(Hit.Time, 0.5f, 1e-4f);
}

TEST_F(Traces, AMissLeavesAResetHitWithTheTracesEnds)
{
    SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    const struct
    {
        FVector Start;
        FVector End;
    } Misses[] = {
        {FVector(900, 0, 600), FVector(900, 0, -600)}, // beside the landscape
        {FVector(0, 0, 600), FVector(0, 0, 60)},       // stops above it
        {FVector(0, 0, -100), FVector(0, 0, 600)},     // from below: the surface blocks from above only
        {FVector(0, 0, 600), FVector(0, 0, 600)},      // no length
    };
    for (const auto& Miss : Misses)
    {
        const FHitResult Hit = Trace(Miss.Start, Miss.End);
        EXPECT_FALSE(Hit.bBlockingHit);
        EXPECT_FALSE(Hit.bStartPenetrating);
        // Time 1 means the full length was free. The location stays zero and is not the trace's
        // end, so a caller must check bBlockingHit before using it.
        EXPECT_EQ(Hit.Time, 1.f);
        EXPECT_EQ(Hit.Location, FVector::ZeroVector);
        EXPECT_EQ(Hit.Normal, FVector::ZeroVector);
        EXPECT_EQ(Hit.TraceStart, Miss.Start);
        EXPECT_EQ(Hit.TraceEnd, Miss.End);
        EXPECT_EQ(Hit.GetActor(), nullptr);
    }
}

TEST_F(Traces, BoxesBlockWithTheFaceTheTraceEnters)
{
    SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    // With its base at 50 the crate reaches up to 150 and spans x 150 to 250. Tall has three times
    // the height and ends at 50 + 300 = 350.
    AStaticMeshActor* Box = SpawnCrate(FVector(200, 0, 50));
    AStaticMeshActor* Tall = SpawnCrate(FVector(-200, 0, 50), FVector(1, 1, 3));

    FHitResult Hit = Trace(FVector(200, 0, 600), FVector(200, 0, -600));
    EXPECT_EQ(Hit.GetActor(), Box);
    EXPECT_EQ(Hit.GetActor()->GetName(), FString(TEXT("StaticMeshActor_0")));
    ExpectNear(Hit.Location, FVector(200, 0, 150));
    ExpectNear(Hit.Normal, FVector(0, 0, 1));

    // At z = 100 the trace runs above the flat ground at 50 and through the middle of Box,
    // entering by the face at x = 150.
    Hit = Trace(FVector(0, 0, 100), FVector(400, 0, 100));
    EXPECT_EQ(Hit.GetActor(), Box);
    ExpectNear(Hit.Location, FVector(150, 0, 100));
    ExpectNear(Hit.Normal, FVector(-1, 0, 0));

    Hit = Trace(FVector(-200, 0, 600), FVector(-200, 0, -600));
    EXPECT_EQ(Hit.GetActor(), Tall);
    ExpectNear(Hit.Location, FVector(-200, 0, 350));
}

TEST_F(Traces, AStartInsideABoxIsAnInitialOverlap)
{
    // The crate fills z 0 to 100, so the start at 50 lies inside it. Such a hit blocks at time 0
    // but is not a valid blocking hit, as IsValidBlockingHit also demands that the trace did not
    // start penetrating. The normal points up, against the trace.
    SpawnCrate(FVector(200, 0, 0));
    const FHitResult Hit = Trace(FVector(200, 0, 50), FVector(200, 0, -600));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_FALSE(Hit.IsValidBlockingHit());
    EXPECT_EQ(Hit.Time, 0.f);
    EXPECT_EQ(Hit.Distance, 0.f);
    EXPECT_EQ(Hit.Location, FVector(200, 0, 50));
    ExpectNear(Hit.Normal, FVector(0, 0, 1));
}

TEST_F(Traces, AFilterAboveTheTraceCanPassThroughAHitAndTraceOnBelowIt)
{
    ALandscape* Landscape = SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    for (const float Z : {300.f, 200.f})
    {
        // A scale of 0.005 makes the slab half a unit thick, thin enough for a restart one unit
        // below its top to be clear of it.
        AStaticMeshActor* Slab = SpawnCrate(FVector(0, 0, Z), FVector(1, 1, 0.005f));
        Slab->Tags.Add(TEXT("PassThrough"));
    }

    // As a caller that accepts only landscapes does: each unwanted hit is traced past from one unit below it.
    FVector Start(0, 0, 600);
    const FVector End(0, 0, -600);
    FHitResult Hit;
    TArray<FString> Seen;
    // The hit on the upper slab is at 300.5, so the next trace starts at 299.5, below its
    // underside at 300. A restart still inside the slab would count as an initial overlap and end
    // the loop early through IsValidBlockingHit.
    while (World->LineTraceSingleByChannel(Hit, Start, End, ECC_WorldStatic) && Hit.IsValidBlockingHit())
    {
        Seen.Add(Hit.GetActor()->GetName());
        // Both texts are in lower case on purpose of the check: Contains ignores case by default
        // and so do the names used as tags, so they match "Landscape_0" and "PassThrough".
        if (Hit.GetActor()->GetName().Contains(TEXT("landscape")) || !Hit.GetActor()->ActorHasTag(TEXT("passthrough")))
        {
            break;
        }
        Start = Hit.Location - FVector(0, 0, 1);
    }
    EXPECT_EQ(Seen, (TArray<FString>{TEXT("StaticMeshActor_0"), TEXT("StaticMeshActor_1"), TEXT("Landscape_0")}));
    EXPECT_EQ(Hit.GetActor(), Landscape);
    ExpectNear(Hit.Location, FVector(0, 0, 50));
}

TEST_F(Traces, IgnoredActorsAreTracedThrough)
{
    ALandscape* Landscape = SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    AStaticMeshActor* Box = SpawnCrate(FVector(0, 0, 100));
    AStaticMeshActor* Other = SpawnCrate(FVector(0, 0, 300));

    // Other is ignored from construction on. It covers z 300 to 400 above Box at 100 to 200, so
    // Box is the first hit left.
    FCollisionQueryParams Params(TEXT("IgnoringBoxes"), true, Other);
    EXPECT_EQ(Trace(FVector(0, 0, 600), FVector(0, 0, -600), Params).GetActor(), Box);
    Params.AddIgnoredActors(TArray<AActor*>{Box, nullptr});
    // The null entry is not counted; the two are Other and Box.
    EXPECT_EQ(Params.GetIgnoredActors().Num(), 2);
    EXPECT_EQ(Trace(FVector(0, 0, 600), FVector(0, 0, -600), Params).GetActor(), Landscape);
    // Even from inside an ignored box.
    EXPECT_EQ(Trace(FVector(0, 0, 150), FVector(0, 0, -600), Params).GetActor(), Landscape);
    Params.ClearIgnoredActors();
    EXPECT_EQ(Trace(FVector(0, 0, 600), FVector(0, 0, -600), Params).GetActor(), Other);
}

TEST_F(Traces, ATraceThatDoesNotBlockWorldStaticFindsNothing)
{
    SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    EXPECT_FALSE(Trace(FVector(0, 0, 600), FVector(0, 0, -600), FCollisionQueryParams::DefaultQueryParam,
                       FCollisionResponseParams(ECR_Overlap))
                     .bBlockingHit);
    // Every channel is ignored except WorldStatic, so that one response is enough to bring the
    // landscape back.
    FCollisionResponseContainer Responses(ECR_Ignore);
    Responses.SetResponse(ECC_WorldStatic, ECR_Block);
    EXPECT_TRUE(Trace(FVector(0, 0, 600), FVector(0, 0, -600), FCollisionQueryParams::DefaultQueryParam,
                      FCollisionResponseParams(Responses))
                    .bBlockingHit);
}

TEST_F(Traces, ShapesComeAndGoWithTheirActorsAndComponents)
{
    AStaticMeshActor* Box = SpawnCrate(FVector(0, 0, 0));
    UStaticMeshComponent* Mesh = Box->GetStaticMeshComponent();
    const FVector Start(0, 0, 600);
    const FVector End(0, 0, -600);
    EXPECT_EQ(Trace(Start, End).GetActor(), Box);

    // PhysicsOnly takes the shape out of queries, which is what a trace is; QueryOnly puts it
    // back.
    Mesh->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
    EXPECT_FALSE(Trace(Start, End).bBlockingHit);
    Mesh->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    EXPECT_TRUE(Trace(Start, End).bBlockingHit);

    // Without a mesh there is no shape to hit. The crate is set again so that the move below is
    // tested with a shape present.
    Mesh->SetStaticMesh(nullptr);
    EXPECT_FALSE(Trace(Start, End).bBlockingHit);
    Mesh->SetStaticMesh(Crate);

    // Both places are traced after the move: the old one must be empty and the new one filled.
    Box->SetActorLocation(FVector(1000, 0, 0));
    EXPECT_FALSE(Trace(Start, End).bBlockingHit);
    EXPECT_EQ(Trace(FVector(1000, 0, 600), FVector(1000, 0, -600)).GetActor(), Box);

    Box->Destroy();
    EXPECT_FALSE(Trace(FVector(1000, 0, 600), FVector(1000, 0, -600)).bBlockingHit);
}

TEST_F(Traces, AHitOnAnActorPendingKillHasNoActorUntilTheCollectorTakesIt)
{
    AStaticMeshActor* Box = SpawnCrate(FVector(0, 0, 0));
    // Marking alone, unlike Destroy, leaves the shape in the world, so the trace still blocks. The
    // hit holds its actor weakly: GetActor gives null for an object pending kill, while Get(true)
    // still reaches it.
    Box->MarkPendingKill();
    FHitResult Hit = Trace(FVector(0, 0, 600), FVector(0, 0, -600));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetActor(), nullptr);
    EXPECT_EQ(Hit.Actor.Get(true), Box);

    // The weak reference in Hit does not keep Box alive, and once Box is collected its shape is
    // gone as well.
    CollectGarbage();
    EXPECT_EQ(Hit.Actor.Get(true), nullptr);
    EXPECT_FALSE(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).bBlockingHit);
}

TEST_F(Traces, InstancesBlockUnlessTheirCollisionIsDisabled)
{
    // Holder stands far off so that its own crate stays out of the traces. The instance components
    // are not attached to its root, so their instances sit at the positions given below and not
    // around x = 5000.
    AStaticMeshActor* Holder = SpawnCrate(FVector(5000, 0, 0));
    auto* Instances = NewObject<UInstancedStaticMeshComponent>(Holder);
    auto* Quiet = NewObject<UInstancedStaticMeshComponent>(Holder);
    // Set before the component is registered and before it gets an instance.
    Quiet->bDisableCollision = true;
    for (UInstancedStaticMeshComponent* Component : {Instances, Quiet})
    {
        Component->SetStaticMesh(Crate);
        Component->RegisterComponent();
    }
    Instances->AddInstance(FTransform(FVector(0, 0, 0)));
    Quiet->AddInstance(FTransform(FVector(500, 0, 0)));

    EXPECT_EQ(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).GetComponent(), Instances);
    EXPECT_FALSE(Trace(FVector(500, 0, 600), FVector(500, 0, -600)).bBlockingHit);
    // The component stays registered; removing its instances is enough to remove what blocked.
    Instances->ClearInstances();
    EXPECT_FALSE(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).bBlockingHit);
}

TEST_F(Traces, ALandscapeFollowsItsActorAndItsHeightMap)
{
    ALandscape* Landscape = SpawnLandscape(TEXT("/Game/Landscapes/Flat"));
    // The flat map stands 50 above the actor, so raising the actor by 100 gives 150. Doubling the
    // Z scale then makes the local part 0.5 * 200 = 100, and the surface 200.
    Landscape->SetActorLocation(FVector(-500, -500, 100));
    ExpectNear(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).Location, FVector(0, 0, 150));
    Landscape->SetActorScale3D(FVector(100, 100, 200));
    ExpectNear(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).Location, FVector(0, 0, 200));

    FLogCapture Log;
    // A failed load also drops the former height field, so the trace that hit at 200 now finds
    // nothing.
    EXPECT_FALSE(Landscape->SetHeightMap(TEXT("/Game/Landscapes/Missing")));
    EXPECT_FALSE(Trace(FVector(0, 0, 600), FVector(0, 0, -600)).bBlockingHit);
    EXPECT_FALSE(Landscape->SetHeightMap(TEXT("/Game/../Outside")));
    EXPECT_EQ(Landscape->GetCollisionComponent()->GetHeightField(), nullptr);
    // One entry for each refused path, so index 1 below is the second refusal.
    EXPECT_EQ(Log.GetEntries().Num(), 2);
    EXPECT_TRUE(Log.GetLines()[1].Contains(TEXT("is not a /Game/ content path")));
}

TEST_F(Traces, AHitResetsAsTheEngineResetsIt)
{
    AStaticMeshActor* Box = SpawnCrate(FVector(0, 0, 0));
    FHitResult Hit = Trace(FVector(0, 0, 600), FVector(0, 0, -600));
    ASSERT_EQ(Hit.GetActor(), Box);

    // Reset without arguments clears the result but keeps the trace's ends; passing false below
    // clears those too and sets Time to the given value.
    Hit.Reset();
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.Time, 1.f);
    EXPECT_EQ(Hit.Location, FVector::ZeroVector);
    EXPECT_EQ(Hit.Normal, FVector::ZeroVector);
    EXPECT_EQ(Hit.GetActor(), nullptr);
    EXPECT_EQ(Hit.TraceStart, FVector(0, 0, 600));
    EXPECT_EQ(Hit.TraceEnd, FVector(0, 0, -600));

    Hit.Reset(0.5f, false);
    EXPECT_EQ(Hit.Time, 0.5f);
    EXPECT_EQ(Hit.TraceStart, FVector::ZeroVector);
    EXPECT_EQ(Hit.TraceEnd, FVector::ZeroVector);

    const FHitResult Fresh(ForceInit);
    EXPECT_FALSE(Fresh.bBlockingHit || Fresh.bStartPenetrating);
    EXPECT_EQ(Fresh.Time, 1.f);
    EXPECT_EQ(Fresh.Distance, 0.f);
    // Explicitly null means never assigned, which differs from a weak reference whose object has
    // gone.
    EXPECT_TRUE(Fresh.Actor.IsExplicitlyNull());
}
