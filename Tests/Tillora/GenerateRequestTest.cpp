// The generate request end to end: a real world with a landscape, the real sampling library and density images
// on disk.
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "CudaLayer/TestHooks.h"
#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "EngineUtils.h"
#include "GVar.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Landscape.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WindowsTestHooks.h"

#include <vector_functions.h>

#include <cmath>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedSlowTask;

namespace hooks = fenwold::windows::testing;

namespace
{
// Only the start of the line is matched, so the figures after it may differ between machines. The
// tests take this line as the sign that a request ran to its end.
const TCHAR* const ClosingLinePrefix = TEXT("LogTemp: The Total RAM ");

// Distance in the X-Y plane. Z is left out, so the height at which a blade stands does not count
// against the radius of its turf.
float Horizontal(const FVector& A, const FVector& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}
} // namespace

// Runs whole requests of one generator against a flat landscape and compares what ends up in the
// world with what the request reported. SetUp fixes the memory figures, the landscape and the
// field; a test then changes settings, queues answers or a cancel, calls GenerateGrass and reads
// three sources: the instances on the grass actor, the recorded dialogs and slow tasks, and the
// log. The counters lastRequestSamplePoints and lastRequestTurfs link them, because the number of
// points is read back from the generator and not fixed in the tests. Answers, cancels and injected
// failures must be set before the request they are meant for.
class GenerateRequest : public FGrassWorldTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the landscape and the generator below are made in the world
        // that it provides.
        FGrassWorldTest::SetUp();
        // 128 GiB in total and 64 GiB available, so the memory check passes whatever machine the
        // tests run on. The values are 64 bits wide before the shift, since a 32-bit 128 shifted
        // by 30 would overflow.
        hooks::SetPhysicalMemoryOverride(hooks::PhysicalMemory{uint64{128} << 30, uint64{64} << 30});
        // The ground lies at height 0, which is why the turfs are later expected at a Z of about
        // 0.
        Landscape = SpawnFlatLandscape(0.0f);
        // Tests further down expect the name of this tagged object in the log.
        Landscape->Tags.Add(FName(TEXT("mainLandscape")));
        Generator = NewGenerator();
        // The field runs from X -400 to 400 and from Y 400 down to -400, so both sides are 800 and
        // the square check passes.
        Generator->topLeftCorner = FVector2D(-400, 400);
        Generator->botRightCorner = FVector2D(400, -400);
    }
    void TearDown() override
    {
        // Injected GPU failures and Windows overrides live outside the fixture object. They are
        // cleared before the base tears down, so that neither the teardown nor the next test runs
        // into them.
        fenwold::cuda::clearCallFailures();
        hooks::ResetWindowsHooks();
        FGrassWorldTest::TearDown();
    }

    /** The grass actors of the world. */
    TArray<AGrassBlade*> GrassActors() const
    {
        TArray<AGrassBlade*> Actors;
        // The iterator visits actors of this world, so the actor that a new generator holds
        // outside the world is not in the result.
        for (TActorIterator<AGrassBlade> It(World); It; ++It)
        {
            Actors.Add(*It);
        }
        return Actors;
    }
    // The actor is looked up at each call. After a request has replaced grassActor, the count is
    // that of the new actor, not of the one the generator started with.
    int32 Count(const TCHAR* Member) const { return GrassComponent(Generator->grassActor, Member)->GetInstanceCount(); }
    int32 ClosingLines() const
    {
        int32 Lines = 0;
        for (const FString& Line : Log.GetLines())
        {
            Lines += Line.StartsWith(ClosingLinePrefix) ? 1 : 0;
        }
        return Lines;
    }
    /** The "size of array" line of a request of Points sample points. */
    int32 SizeLines(int32 Points) const
    {
        return Log.CountLine(FString::Printf(TEXT("LogTemp: size of array %d"), Points));
    }
    /** A left half of Left and a right half of Right. */
    void WriteHalves(uint8 Left, uint8 Right) const
    {
        // Each row of the 4 by 4 image reads Left, Left, Right, Right, so the brightness changes
        // halfway across the width and stays constant down the height.
        WriteDensityImage(
            "halves", 4, 4,
            {Left, Left, Right, Right, Left, Left, Right, Right, Left, Left, Right, Right, Left, Left, Right, Right});
    }

    // The recorders are members, so they exist before SetUp runs and last until after TearDown.
    FFeedbackTestHooks Feedback;
    FLogCapture Log;
    ALandscape* Landscape = nullptr;
    UGrassRendering* Generator = nullptr;
};

// Default turf settings: one billboard and twenty blades within radius 2 (up to 8 units) on the ground per point.
TEST_F(GenerateRequest, FillsTheFieldWithTurfsOfTwentyBladesOnTheLandscape)
{
    // The actor the generator holds before the request is remembered, to show below that the
    // request replaced it and put no blades on it.
    AGrassBlade* Transient = Generator->grassActor;
    Generator->GenerateGrass();

    ASSERT_EQ(GrassActors().Num(), 1);
    AGrassBlade* Actor = GrassActors()[0];
    EXPECT_EQ(Generator->grassActor, Actor);
    EXPECT_NE(Actor, Transient);
    EXPECT_EQ(Actor->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(Actor->traceLength, 1200);
    EXPECT_FALSE(Actor->experimentalLOD);

    const int32 Points = Generator->lastRequestSamplePoints;
    // A lower bound guards against a nearly empty field. The exact number is taken from the
    // request and used for the checks that follow.
    EXPECT_GT(Points, 300);
    EXPECT_EQ(Generator->lastRequestTurfs, Points);
    EXPECT_EQ(SizeLines(Points), 1);
    EXPECT_EQ(ClosingLines(), 1);
    const TArray<FTransform> Billboards = InstancesOf(GrassComponent(Actor, TEXT("billboardTurfInstances")));
    const TArray<FTransform> Blades = InstancesOf(GrassComponent(Actor, TEXT("grassBlades")));
    ASSERT_EQ(Billboards.Num(), Points);
    ASSERT_EQ(Blades.Num(), 20 * Points);
    // Turfs and blades are stored in the same order, twenty blades to a turf: turf 0 owns blades 0
    // to 19 and turf 2 owns blades 40 to 59. A turf that spawned one blade too few would shift
    // every later group and break the distance check.
    for (int32 Turf = 0; Turf < Points; ++Turf)
    {
        const FVector Centre = Billboards[Turf].GetLocation();
        ASSERT_TRUE(FMath::Abs(Centre.X) < 400 && FMath::Abs(Centre.Y) < 400) << *Centre.ToString();
        ASSERT_NEAR(Centre.Z, 0.0f, 1e-2f);
        for (int32 Blade = 20 * Turf; Blade < 20 * Turf + 20; ++Blade)
        {
            // The extra 1e-3 allows for float rounding at the rim of the turf.
            ASSERT_LE(Horizontal(Blades[Blade].GetLocation(), Centre), 8.0f + 1e-3f);
        }
    }
    EXPECT_EQ(GrassComponent(Transient, TEXT("grassBlades"))->GetInstanceCount(), 0);

    // The spawn's slow task: one frame per point.
    ASSERT_EQ(Feedback.GetSlowTasks().Num(), 2);
    const FRecordedSlowTask& Spawning = Feedback.GetSlowTasks()[1];
    EXPECT_EQ(Spawning.AmountOfWork, static_cast<float>(Points));
    EXPECT_EQ(Spawning.DefaultMessage.ToString(), TEXT("Spawning instances of grass"));
    // The key is checked apart from the visible text, because translations are looked up by
    // namespace and key. A changed key would lose them although the English message stayed the
    // same.
    EXPECT_EQ(FTextInspector::GetKey(Spawning.DefaultMessage), TEXT("Spawning Grass"));
    EXPECT_EQ(Spawning.DialogDelay, 1.0f);
    EXPECT_TRUE(Spawning.bShowCancelButton && Spawning.bAllowInPIE);
    ASSERT_EQ(Spawning.Frames.Num(), Points);
    EXPECT_EQ(Spawning.Frames[0].Text.ToString(), TEXT("Grass turfs are being generated."));
    EXPECT_EQ(FTextInspector::GetNamespace(Spawning.Frames[0].Text), TEXT("GrassSpawn"));
    // Neither the instance limit nor the memory check had anything to ask or report.
    EXPECT_TRUE(Feedback.GetDialogs().IsEmpty());
}

TEST_F(GenerateRequest, SetsUpTheSpawnedActorWithTheShapeMaterialsAndFieldSize)
{
    Generator->grassShape = ETLGrassShape::Triangle;
    // The sides are 800.7 and 800.2. Both are cut to 800, so the field still counts as square, and
    // 800 is also the texture size expected at the end of this test.
    Generator->botRightCorner = FVector2D(400.7f, -400.2f);
    Generator->GenerateGrass();
    AGrassBlade* Actor = Generator->grassActor;
    ASSERT_EQ(GrassActors(), (TArray<AGrassBlade*>{Actor}));
    // Blades go to the component of the chosen shape alone; the quad component, active by default,
    // stays empty.
    EXPECT_EQ(Count(TEXT("grassBlades")), 0);
    EXPECT_EQ(Count(TEXT("triangleGrassBlades")), 20 * Generator->lastRequestTurfs);

    // Each row ties a component to the name of its dynamic material and to the generator's
    // material it must derive from. The names are compared as they are spelled here, so a renamed
    // material needs its row changed too.
    const struct
    {
        const TCHAR* Component;
        const TCHAR* Name;
        UMaterial* Parent;
    } Cases[] = {
        {TEXT("triangleGrassBlades"), TEXT("GrassInstances"), Generator->grassMaterial},
        {TEXT("debugCubes"), TEXT("DebugInstances"), Generator->debugMaterial},
        {TEXT("billboardTurfInstances"), TEXT("billboardInstaces"), Generator->billboardMaterial},
        {TEXT("daisyInstances"), TEXT("DaisyInstances"), Generator->daisyMaterial},
        {TEXT("violaInstances"), TEXT("ViolaInstances"), Generator->violaMaterial},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        auto* Material = Cast<UMaterialInstanceDynamic>(GrassComponent(Actor, Case.Component)->GetMaterial(0));
        ASSERT_NE(Material, nullptr);
        EXPECT_EQ(Material->GetName(), FString(Case.Name));
        // The generator is the outer of the materials it makes. The test of a found actor relies
        // on this to tell which generator set the actor up.
        EXPECT_EQ(Material->GetOuter(), Generator);
        // Without this check a missing parent on both sides would compare equal and pass.
        ASSERT_NE(Case.Parent, nullptr);
        EXPECT_EQ(Material->Parent, Case.Parent);
    }
    for (const TCHAR* Member : {TEXT("dynMaterial"), TEXT("dynDebugMaterial")})
    {
        // Starting from 0 makes a parameter that was never written fail the comparison with 800.
        float TextureWidth = 0.0f;
        float TextureHeight = 0.0f;
        UMaterialInstanceDynamic* Material = ReflectedObject<UMaterialInstanceDynamic>(Actor, Member);
        EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("textureWidth"), TextureWidth));
        EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("textureHeight"), TextureHeight));
        EXPECT_EQ(TextureWidth, 800.0f);
        EXPECT_EQ(TextureHeight, 800.0f);
    }
}

// Thresholds 10 and 80: a black pixel gives the distance 10 (19 blades, radius 3), a pixel of 252 gives 79
// (13 blades, radius 3), white gives 100000 (no blades); a point off the image spawns nothing.
TEST_F(GenerateRequest, DensityDrivenTurfsTakeTheirBladesAndRadiusFromTheImage)
{
    WriteHalves(0, 252);
    // Switches the request from the fixed turf settings to the density image named on the next
    // line.
    Generator->adaptiveSampling = true;
    Generator->pictureName = TEXT("halves");
    Generator->GenerateGrass();

    const TArray<FTransform> Billboards =
        InstancesOf(GrassComponent(Generator->grassActor, TEXT("billboardTurfInstances")));
    const TArray<FTransform> Blades = InstancesOf(GrassComponent(Generator->grassActor, TEXT("grassBlades")));
    // The image covers the whole field, so no point falls off it and each one gets a billboard.
    ASSERT_EQ(Billboards.Num(), Generator->lastRequestSamplePoints);
    // Turfs differ in size here, so the first blade of a turf cannot be had by multiplying. Next
    // is a running sum instead: a dark turf followed by a light one takes blades 0 to 18 and then
    // 19 to 31.
    int32 Next = 0;
    int32 Dense = 0;
    for (const FTransform& Billboard : Billboards)
    {
        const FVector Centre = Billboard.GetLocation();
        // The dark half of the image lies over negative X, so the sign of X tells how many blades
        // the turf must have.
        const int32 BladeCount = Centre.X < 0 ? 19 : 13;
        Dense += Centre.X < 0 ? 1 : 0;
        // Checked before the inner loop, which would otherwise index past the end of Blades if a
        // turf came out short.
        ASSERT_LE(Next + BladeCount, Blades.Num());
        for (int32 Blade = Next; Blade < Next + BladeCount; ++Blade)
        {
            ASSERT_LE(Horizontal(Blades[Blade].GetLocation(), Centre), 27.0f + 1e-3f);
        }
        Next += BladeCount;
    }
    // Nothing may be left over: the blades claimed by the turfs add up to the instances on the
    // component.
    EXPECT_EQ(Next, Blades.Num());
    // The dark half is sampled far more densely.
    EXPECT_GT(Dense, 4 * (Billboards.Num() - Dense));
    EXPECT_EQ(ClosingLines(), 1);
}

TEST_F(GenerateRequest, ATurfAtAPointIsSizedByThePixelUnderIt)
{
    // The point is spawned without a request, so the set-up of the actor and its trace length have
    // to be done by hand. 1200 is the length that a request gives it.
    Generator->SetupGrassActor();
    Generator->grassActor->traceLength = 1200;
    Generator->adaptiveSampling = true;
    // The corners in the order top left X, top left Y, bottom right X, bottom right Y.
    const float4 Field = make_float4(-400, 400, 400, -400);
    // Four pixels across a field 800 wide cover 200 units each. X -300 is 100 from the left edge
    // and hits pixel 0, X -100 hits pixel 1 and X 100 hits pixel 2, which is white. X 1000 would
    // be pixel 7 and lies off the image. The last pixel is not hit by any case.
    const uint8 Image[4] = {0, 252, 255, 128};
    const struct
    {
        float X;
        int32 Result;
        // White and off the image are different outcomes: over white the turf counts and gets its
        // billboard but no blades, while off the image the call returns 0 and adds nothing.
        int32 Blades;
    } Cases[] = {{-300, 1, 19}, {-100, 1, 13}, {100, 1, 0}, {1000, 0, 0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.X);
        Generator->grassActor->ClearAllInstances();
        const int32 BillboardsBefore = Count(TEXT("billboardTurfInstances"));
        const int32 BladesBefore = Count(TEXT("grassBlades"));
        EXPECT_EQ(Generator->SpawnTurfAtPoint(Case.X, 0, Image, 4, 1, Field), Case.Result);
        EXPECT_EQ(Count(TEXT("billboardTurfInstances")) - BillboardsBefore, Case.Result);
        EXPECT_EQ(Count(TEXT("grassBlades")) - BladesBefore, Case.Blades);
    }
    // With the switch off the image is not needed: a null image of size 0 by 0 is accepted and the
    // turf gets the default twenty blades.
    Generator->adaptiveSampling = false;
    const int32 Before = Count(TEXT("grassBlades"));
    EXPECT_EQ(Generator->SpawnTurfAtPoint(-200, 200, nullptr, 0, 0, Field), 1);
    EXPECT_EQ(Count(TEXT("grassBlades")) - Before, 20);
}

TEST_F(GenerateRequest, AboveTheInstanceLimitItSpawnsOnlyWhenTheAnswerIsYes)
{
    // The limit is changed on the class defaults after SetUp has made the generator, so it takes
    // effect only if the request reads it while it runs.
    GetMutableDefault<UGVar>()->maxInstanceLimitLT = 10;
    Feedback.QueueAnswer(EAppReturnType::No);
    Generator->GenerateGrass();
    // The question comes after the sampling: a refused request still reports its sample points but
    // has spawned no turf.
    EXPECT_GT(Generator->lastRequestSamplePoints, 5);
    EXPECT_EQ(Generator->lastRequestTurfs, 0);
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), 0);
    EXPECT_EQ(ClosingLines(), 0);

    Feedback.QueueAnswer(EAppReturnType::Yes);
    Generator->GenerateGrass();
    EXPECT_EQ(Generator->lastRequestTurfs, Generator->lastRequestSamplePoints);
    // The total equals the turfs of the second request alone, which also shows that the refused
    // one left nothing behind on the actor.
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), Generator->lastRequestTurfs);
    EXPECT_EQ(ClosingLines(), 1);
    ASSERT_EQ(Feedback.GetDialogs().Num(), 2);
    EXPECT_EQ(Feedback.GetDialogs()[1].Type, EAppMsgType::YesNo);
}

TEST_F(GenerateRequest, ACancelDuringSpawningKeepsTheTurfsSpawnedSoFar)
{
    Generator->adaptiveSampling = true;
    // A black image all over, so the points are dense and there are more than the five turfs after
    // which the cancel strikes.
    WriteHalves(0, 0);
    Generator->pictureName = TEXT("halves");
    // The sampling's one frame, then five turfs.
    Feedback.RequestCancelAfterFrames(1 + 5);
    Generator->GenerateGrass();
    EXPECT_GT(Generator->lastRequestSamplePoints, 5);
    // The counter and the billboards both stop at the turf during which the cancel came; turfs
    // already spawned are not taken back.
    EXPECT_EQ(Generator->lastRequestTurfs, 5);
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), 5);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new grass interupted.")), 1);
    EXPECT_EQ(ClosingLines(), 0);
    // Leaving the loop early must still close the progress dialog.
    EXPECT_TRUE(Feedback.GetSlowTasks().Last().bEnded);
}

// The sampling stops after its first sub-space, and every point it kept gets its turf.
TEST_F(GenerateRequest, ACancelDuringSamplingSpawnsThePointsSampledSoFar)
{
    // Sub-spaces at most 400 wide cut the 800 by 800 field into two by two, and the sampling
    // enters one progress frame for each of the four.
    GetMutableDefault<UGVar>()->subSpaceMaxWidth = 400;
    Feedback.RequestCancelAfterFrames(1);
    Generator->GenerateGrass();
    const int32 Points = Generator->lastRequestSamplePoints;
    EXPECT_GT(Points, 50);
    EXPECT_EQ(Generator->lastRequestTurfs, Points);
    // The first sub-space is the quarter with negative X and negative Y, so a point anywhere else
    // would mean that the sampling went on after the cancel.
    for (const FTransform& Billboard :
         InstancesOf(GrassComponent(Generator->grassActor, TEXT("billboardTurfInstances"))))
    {
        EXPECT_TRUE(Billboard.GetLocation().X < 0 && Billboard.GetLocation().Y < 0);
    }
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new positions interupted. Grass will be generated "
                                 "only for positions generated until now./n")),
              1);
    // The cancel has been used up by the sampling. The spawning runs through, so its own warning
    // is absent and the closing line appears.
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new grass interupted.")), 0);
    EXPECT_EQ(ClosingLines(), 1);
}

TEST_F(GenerateRequest, StopsWhenAvailableMemoryFallsBelowTheMinimum)
{
    // One megabyte below the minimum of 3000 that applies when no config file changes it.
    hooks::SetPhysicalMemoryOverride(hooks::PhysicalMemory{uint64{128} << 30, uint64{2999} << 20});
    Generator->GenerateGrass();
    // Memory is low from the start, yet one turf is spawned: the check follows the spawning of a
    // turf, and the first failure ends the loop.
    EXPECT_EQ(Generator->lastRequestTurfs, 1);
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), 1);
    // A single dialog, so the loop does not go on and ask again for the remaining points.
    ASSERT_EQ(Feedback.GetDialogs().Num(), 1);
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(),
              TEXT("Available memory dropped under allowed capacity. Computation will be stopped."));
    EXPECT_EQ(ClosingLines(), 0);
}

// Later requests skip the set-up: a changed shape does not reach the actor, and the turfs add up.
TEST_F(GenerateRequest, ASecondRequestAddsToTheActorOfTheFirst)
{
    Generator->GenerateGrass();
    AGrassBlade* First = Generator->grassActor;
    // lastRequestTurfs covers one request and is overwritten by the next, so the first value is
    // kept for the sum.
    const int32 FirstTurfs = Generator->lastRequestTurfs;
    // Changed between the requests to show that the active blade component is chosen during the
    // set-up and not again later.
    Generator->grassShape = ETLGrassShape::TriangleQuad;
    Generator->GenerateGrass();
    EXPECT_EQ(GrassActors(), (TArray<AGrassBlade*>{First}));
    EXPECT_EQ(Generator->grassActor, First);
    // If the first request spawned 350 turfs and the second 340, the actor must hold 690
    // billboards and 13800 blades.
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), FirstTurfs + Generator->lastRequestTurfs);
    EXPECT_EQ(Count(TEXT("grassBlades")), 20 * (FirstTurfs + Generator->lastRequestTurfs));
    EXPECT_EQ(Count(TEXT("triangleQuadGrassBlades")), 0);
}

// A world holding a grass actor that this generator did not spawn: the turfs go to that actor, never to the
// generator's own actor outside the world; the found actor is given this generator's set-up only if it has none.
TEST_F(GenerateRequest, TakesOverAGrassActorItFindsInTheWorld)
{
    // Placed before the request, so the generator finds it in the world and has no need to spawn
    // its own.
    AGrassBlade* Placed = SpawnGrassActor(0);
    Generator->grassShape = ETLGrassShape::Triangle;
    Generator->GenerateGrass();
    EXPECT_EQ(Generator->grassActor, Placed);
    EXPECT_EQ(GrassActors().Num(), 1);
    EXPECT_EQ(Count(TEXT("triangleGrassBlades")), 20 * Generator->lastRequestTurfs);
    EXPECT_GT(Generator->lastRequestTurfs, 0);
    // The material is dereferenced on the next line, so the test has to stop here if there is
    // none.
    ASSERT_NE(GrassComponent(Placed, TEXT("triangleGrassBlades"))->GetMaterial(0), nullptr);
    EXPECT_EQ(GrassComponent(Placed, TEXT("triangleGrassBlades"))->GetMaterial(0)->GetOuter(), Generator);

    // A second generator finds the actor set up by the first and keeps that set-up.
    UGrassRendering* Other = NewGenerator();
    // SetUp gives the field to its own generator only; a second one needs the corners copied.
    Other->topLeftCorner = Generator->topLeftCorner;
    Other->botRightCorner = Generator->botRightCorner;
    Other->grassShape = ETLGrassShape::TriangleQuad;
    Other->GenerateGrass();
    EXPECT_EQ(Other->grassActor, Placed);
    // The shape of the second generator has no effect, because the actor already has its materials
    // and keeps the triangle component active.
    EXPECT_EQ(Count(TEXT("triangleQuadGrassBlades")), 0);
    EXPECT_EQ(GrassComponent(Placed, TEXT("triangleGrassBlades"))->GetMaterial(0)->GetOuter(), Generator);
}

// The actor is set up, and the tagged names logged, before the field is refused; nothing is sampled.
TEST_F(GenerateRequest, ANonSquareFieldIsRefusedAfterTheActorIsSetUp)
{
    // The sides become 801 and 800, which differ even after being cut to whole units.
    Generator->botRightCorner = FVector2D(401, -400);
    // The switch serves as a trace: finding it on the actor shows that the set-up ran although the
    // field was refused.
    Generator->experimentalLODSystem = true;
    Generator->GenerateGrass();
    ASSERT_EQ(GrassActors().Num(), 1);
    EXPECT_TRUE(Generator->grassActor->experimentalLOD);
    EXPECT_TRUE(Generator->grassActor->HasGrassMaterials());
    const TArray<FString> Lines = Log.GetLines();
    const int32 Named = Lines.IndexOfByKey(FString(TEXT("LogTemp: The name of the object is Landscape_3")));
    const int32 Refused =
        Lines.IndexOfByKey(FString(TEXT("LogTemp: Error: The inserted field ratio is not square! Please adjust it.")));
    EXPECT_NE(Named, INDEX_NONE);
    // The positions in the log give the order of the steps. The comparison also fails when the
    // refusal is not logged, since INDEX_NONE is -1 and Named is at least 0 here.
    EXPECT_GT(Refused, Named);
    EXPECT_TRUE(Feedback.GetSlowTasks().IsEmpty());
    // The size line is not written at all, unlike in a request that samples and finds zero points.
    EXPECT_EQ(SizeLines(0), 0);
}

TEST_F(GenerateRequest, TheExperimentalSwitchLeavesTheBillboardsOut)
{
    Generator->experimentalLODSystem = true;
    Generator->GenerateGrass();
    EXPECT_GT(Generator->lastRequestTurfs, 0);
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), 0);
    // The blades per turf stay the same, so turfs have to be counted through lastRequestTurfs here
    // and not through the billboards.
    EXPECT_EQ(Count(TEXT("grassBlades")), 20 * Generator->lastRequestTurfs);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: The name of the object is Landscape_3")), 1);
}

TEST_F(GenerateRequest, ZeroSamplePointsStillEndWithTheMemoryLine)
{
    // The file exists but cannot be decoded. The request treats this as zero sample points and not
    // as an error: it still logs the size line and the closing line, and shows no dialog.
    WriteFile("Content/Textures/broken.png", "not a picture");
    Generator->adaptiveSampling = true;
    Generator->pictureName = TEXT("broken");
    Generator->GenerateGrass();
    EXPECT_EQ(SizeLines(0), 1);
    EXPECT_EQ(Generator->lastRequestTurfs, 0);
    EXPECT_EQ(ClosingLines(), 1);
    EXPECT_TRUE(Feedback.GetDialogs().IsEmpty());
}

TEST_F(GenerateRequest, AGeneratorInNoWorldIsRefused)
{
    // The transient package is not part of a world, so the generator finds none through its outer.
    UGrassRendering* Loose = NewObject<UGrassRendering>(GetTransientPackage());
    AGrassBlade* Own = Loose->grassActor;
    Loose->GenerateGrass();
    // The refusal comes before the set-up, so the generator keeps the actor it was made with.
    EXPECT_EQ(Loose->grassActor, Own);
    EXPECT_EQ(GrassComponent(Own, TEXT("grassBlades"))->GetInstanceCount(), 0);
    ASSERT_EQ(Feedback.GetDialogs().Num(), 1);
    const FString Message =
        TEXT("The grass generator belongs to no world. Make it inside the world that is to hold the grass.");
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(), Message);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: ") + Message), 1);
    EXPECT_TRUE(Feedback.GetSlowTasks().IsEmpty());
    EXPECT_TRUE(GrassActors().IsEmpty());
}

// A failed GPU call ends the request with the error dialog and frees the image; the next request works.
TEST_F(GenerateRequest, AFailedGpuCallEndsTheRequestWithAnErrorDialog)
{
    WriteHalves(0, 0);
    Generator->adaptiveSampling = true;
    Generator->pictureName = TEXT("halves");
    // Makes an allocation fail inside the sampling, after the density image has been chosen, so
    // the request has something to release on its way out.
    fenwold::cuda::failCall(fenwold::cuda::RuntimeApi::Malloc, 2, cudaErrorMemoryAllocation);
    // The capture has to start before the request and be ended right after it; until then whatever
    // is written to stderr is held back.
    testing::internal::CaptureStderr();
    Generator->GenerateGrass();
    const std::string Stderr = testing::internal::GetCapturedStderr();
    EXPECT_NE(Stderr.find("GPUassert: "), std::string::npos);
    EXPECT_EQ(Generator->lastRequestTurfs, 0);
    EXPECT_EQ(Count(TEXT("billboardTurfInstances")), 0);
    ASSERT_EQ(Feedback.GetDialogs().Num(), 1);
    const FString Message = Feedback.GetDialogs()[0].Message.ToString();
    EXPECT_TRUE(Message.StartsWith(TEXT("Sampling of grass positions failed on the GPU ("))) << *Message;
    EXPECT_TRUE(Message.EndsWith(TEXT("). No grass was generated."))) << *Message;
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: ") + Message), 1);
    // The sampling's progress dialog is closed on the failure path as well.
    EXPECT_TRUE(Feedback.GetSlowTasks()[0].bEnded);

    // The same generator is used again with no reset in between, so whatever the failed request
    // left behind would show here.
    Generator->GenerateGrass();
    EXPECT_GT(Generator->lastRequestTurfs, 0);
    // Counted after both requests, so memory lost by the failed one would still be in the number.
    EXPECT_EQ(fenwold::cuda::deviceMemoryCounters().liveAllocations, 0u);
}

// A cancel belongs to the request during which it was given: the next request of the same generator samples all
// four sub-spaces, spawns every point and logs no interruption.
TEST_F(GenerateRequest, ACancelledRequestLeavesTheNextOneUncancelled)
{
    GetMutableDefault<UGVar>()->subSpaceMaxWidth = 400;
    // The sampling's four frames, then three turfs.
    Feedback.RequestCancelAfterFrames(4 + 3);
    Generator->GenerateGrass();
    ASSERT_EQ(Generator->lastRequestTurfs, 3);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new grass interupted.")), 1);

    // The log is emptied so that the counts below belong to the second request. The recorded slow
    // tasks are kept, so those of the second request have the indices 2 and 3.
    Log.Clear();
    Generator->GenerateGrass();
    const int32 Points = Generator->lastRequestSamplePoints;
    EXPECT_GT(Points, 200);
    EXPECT_EQ(Generator->lastRequestTurfs, Points);
    ASSERT_EQ(Feedback.GetSlowTasks().Num(), 4);
    EXPECT_EQ(Feedback.GetSlowTasks()[2].Frames.Num(), 4);
    EXPECT_EQ(Feedback.GetSlowTasks()[3].Frames.Num(), Points);
    const TArray<FTransform> Billboards =
        InstancesOf(GrassComponent(Generator->grassActor, TEXT("billboardTurfInstances")));
    // The three turfs of the cancelled request stay on the actor and come first, which is why the
    // loop below starts at 3.
    ASSERT_EQ(Billboards.Num(), 3 + Points);
    // Counts the new turfs by quarter, index 0 standing for negative and 1 for the rest: a turf at
    // (-150, 200) goes to [0][1]. An empty quarter would mean that a sub-space was skipped.
    int32 Quadrants[2][2] = {};
    for (int32 Turf = 3; Turf < Billboards.Num(); ++Turf)
    {
        const FVector Centre = Billboards[Turf].GetLocation();
        ++Quadrants[Centre.X < 0 ? 0 : 1][Centre.Y < 0 ? 0 : 1];
    }
    EXPECT_TRUE(Quadrants[0][0] > 0 && Quadrants[0][1] > 0 && Quadrants[1][0] > 0 && Quadrants[1][1] > 0);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new positions interupted. Grass will be generated "
                                 "only for positions generated until now./n")),
              0);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: Generating of new grass interupted.")), 0);
    EXPECT_EQ(ClosingLines(), 1);
}
