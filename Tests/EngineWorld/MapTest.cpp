/*
 * Tests the loader that turns a text map into a world of actors. The fixture writes a flat height
 * map and a sample map into the content folder, and the tests load maps by content path and
 * inspect the actors, trace results, error text and log. Two outcomes are kept apart: a map that
 * cannot be read gives no world and an error with file and line, while a landscape without usable
 * ground still loads and logs a warning. Captured log lines are compared after each load, so each
 * case needs its own capture.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "EngineUtils.h"
#include "Engine/Level.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "EngineLayer/LogCapture.h"
#include "EngineLayer/MapLoader.h"
#include "Landscape.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

using fenwold::engine::FMapLoader;
using fenwold::engine::testing::FLogCapture;

namespace
{
// Shows the forms the format allows: comments with ; or #, a class by full path or by short name,
// actors with and without a Name, and settings on a component through a dotted key. The landscape
// has 11 samples a side, 100 units apart, so from -500 it reaches 500 and is centred on the
// origin.
const char* const FieldMap = R"(; A field with a landscape, two crates and a test actor.
[Actor]
Class=/Script/Landscape.Landscape
Name=Landscape_3
Location=(X=-500,Y=-500,Z=0)
Scale=(X=100,Y=100,Z=100)
Tags=(mainLandscape)
HeightMap=/Game/Landscapes/Flat

# Crates stand on their origin.
[Actor]
Class=StaticMeshActor
Location=(X=200,Y=0,Z=50)
Rotation=(Pitch=0,Yaw=90,Roll=0)
Tags=(grassEnable,Rock)
StaticMeshComponent.StaticMesh=/Game/Meshes/Crate.Crate

[Actor]
Class=StaticMeshActor
Name=SecondCrate
Location=(X=-200,Y=0,Z=50)
StaticMeshComponent.StaticMesh=/Game/Meshes/Crate.Crate

[Actor]
Class=TestActor
Counter=7
Child.RelativeLocation=(X=0,Y=0,Z=25)
)";
} // namespace

class Maps : public FWorldTest
{
protected:
    void SetUp() override
    {
        FWorldTest::SetUp();
        // At the map's Z scale of 100 this height lies 50 units up: (32832 - 32768) / 128 * 100 =
        // 50. The downward trace below expects that value.
        WriteFlatHeightMap("Content/Landscapes/Flat.png", 11, 11, 32832);
        WriteFile("Content/Maps/Field.umap", FieldMap);
    }

    UWorld* Load(const FString& Path, FString& Error) { return FMapLoader::LoadMap(Path, Error); }

    // The trace's own result is dropped, so a miss shows only as a hit without an actor. The ray
    // runs from 600 down to -600, past the ground at 50 and the crates on it.
    FHitResult TraceDown(UWorld* InWorld, float X, float Y)
    {
        FHitResult Hit;
        InWorld->LineTraceSingleByChannel(Hit, FVector(X, Y, 600), FVector(X, Y, -600), ECC_WorldStatic);
        return Hit;
    }
};

TEST_F(Maps, OpenIntoANewWorldWithEveryActorConstructed)
{
    FString Error;
    UWorld* Field = Load(TEXT("/Game/Maps/Field"), Error);
    ASSERT_NE(Field, nullptr) << *Error;
    EXPECT_EQ(Field->GetName(), FString(TEXT("Field")));
    EXPECT_EQ(Field->GetOuter()->GetName(), FString(TEXT("/Game/Maps/Field")));
    // Loading initialises the actors but does not start play; that is left to the caller.
    EXPECT_FALSE(Field->HasBegunPlay());

    TArray<FString> Names;
    for (FActorIterator It(Field); It; ++It)
    {
        Names.Add(It->GetName());
        EXPECT_TRUE(It->IsActorInitialized());
    }
    // Actors keep the order of the file. Those without a Name get their class name and a number,
    // while SecondCrate keeps the name it was given.
    EXPECT_EQ(Names, (TArray<FString>{TEXT("Landscape_3"), TEXT("StaticMeshActor_0"), TEXT("SecondCrate"),
                                      TEXT("TestActor_0")}));

    auto* Landscape = Cast<ALandscape>(Field->PersistentLevel->Actors[0]);
    ASSERT_NE(Landscape, nullptr);
    EXPECT_TRUE(Landscape->ActorHasTag(TEXT("mainLandscape")));
    EXPECT_EQ(Landscape->GetActorScale3D(), FVector(100, 100, 100));
    EXPECT_EQ(TraceDown(Field, 0, 0).GetActor(), Landscape);
    EXPECT_NEAR(TraceDown(Field, 0, 0).Location.Z, 50.f, 1e-2f);

    auto* Crate = Cast<AStaticMeshActor>(Field->PersistentLevel->Actors[1]);
    ASSERT_NE(Crate, nullptr);
    EXPECT_EQ(Crate->Tags, (TArray<FName>{TEXT("grassEnable"), TEXT("Rock")}));
    EXPECT_TRUE(Crate->GetActorRotation().Equals(FRotator(0, 90, 0), 1e-3f));
    EXPECT_EQ(Crate->GetStaticMeshComponent()->GetStaticMesh(),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Crate.Crate")));
    EXPECT_EQ(TraceDown(Field, 200, 0).GetActor(), Crate);
    EXPECT_EQ(TraceDown(Field, -200, 0).GetActor()->GetName(), FString(TEXT("SecondCrate")));

    auto* Test = Cast<ATestActor>(Field->PersistentLevel->Actors[3]);
    ASSERT_NE(Test, nullptr);
    EXPECT_EQ(Test->Counter, 7);
    // The map gives this actor no Location, so it stands at the origin and the child's relative
    // location is also its world location.
    EXPECT_EQ(Test->Child->GetComponentLocation(), FVector(0, 0, 25));
    // Nothing was called on the actor after its components were initialised, in particular no
    // BeginPlay.
    EXPECT_EQ(Test->Calls.back(), "PostInitializeComponents");
}

TEST_F(Maps, OpenTwiceIntoTwoWorlds)
{
    FString Error;
    // The path works with or without the object name after the dot. Each load makes a new package
    // and world, even for the same map.
    UWorld* First = Load(TEXT("/Game/Maps/Field.Field"), Error);
    UWorld* Second = Load(TEXT("/Game/Maps/Field"), Error);
    ASSERT_TRUE(First && Second);
    EXPECT_NE(First, Second);
    EXPECT_NE(First->GetOuter(), Second->GetOuter());
    // The crates of both worlds stand at the same place, so the hit actor's world shows that a
    // trace stays within its own world.
    EXPECT_EQ(TraceDown(Second, 200, 0).GetActor()->GetWorld(), Second);
    EXPECT_EQ(First->PersistentLevel->Actors[0]->GetName(), Second->PersistentLevel->Actors[0]->GetName());
}

TEST_F(Maps, ThatCannotBeReadSayWhereAndLeaveNoWorld)
{
    // Lines count from 1. A fault in a setting is reported at that setting's line, and one that
    // concerns the whole actor at its [Actor] line: a missing Class gives 1, and the second actor
    // named A gives 4. Texts that end in a colon leave the reason after it open.
    const struct
    {
        const char* Map;
        const TCHAR* Error;
    } Cases[] = {
        {"[Actor]\nClass=Landscape\nHeightMap\n", TEXT(":3: expected [Actor] or Key=Value")},
        {"Class=Landscape\n", TEXT(":1: a setting before the first [Actor]")},
        {"[Level]\n", TEXT(":1: unknown section [Level] (only [Actor])")},
        {"[Actor]\nName=Nameless\n", TEXT(":1: an [Actor] without a Class")},
        {"[Actor]\nClass=Boulder\n", TEXT(":2: no class Boulder")},
        {"[Actor]\nClass=StaticMesh\n", TEXT(":2: StaticMesh is not an actor class that can be spawned")},
        {"[Actor]\nClass=LandscapeProxy\n", TEXT(":2: LandscapeProxy is not an actor class that can be spawned")},
        {"[Actor]\nClass=TestActor\nLocation=(X=1,Y=two)\n", TEXT(":3: Location: ")},
        {"[Actor]\nClass=TestActor\nName=A\n[Actor]\nClass=TestActor\nName=A\n",
         TEXT(":4: cannot spawn the TestActor")},
        {"[Actor]\nClass=TestActor\nCounter=many\n", TEXT(":3: Counter: ")},
        {"[Actor]\nClass=TestActor\nColour=Red\n", TEXT(":3: TestActor has no property Colour")},
        {"[Actor]\nClass=TestActor\nCounter.Value=1\n", TEXT(":3: TestActor has no component property Counter")},
        {"[Actor]\nClass=StaticMeshActor\nStaticMeshComponent.StaticMesh=/Game/Meshes/Nothing.Nothing\n",
         TEXT(":3: StaticMeshComponent.StaticMesh: ")},
        {"[Actor]\nClass=TestActor\nScale=(X=1,Y=1,Z=1)\nScale=(X=2,Y=2,Z=2)\n", TEXT(":4: Scale is set twice")},
    };
    for (const auto& Case : Cases)
    {
        WriteFile("Content/Maps/Broken.umap", Case.Map);
        // A fresh capture for each case, so that the last line belongs to this load.
        FLogCapture Log;
        FString Error;
        UWorld* Broken = Load(TEXT("/Game/Maps/Broken"), Error);
        EXPECT_EQ(Broken, nullptr) << Case.Map;
        // Contains rather than an exact match, because the folder in front of Content depends on
        // where the test runs.
        EXPECT_TRUE(Error.Contains(FString(TEXT("Content/Maps/Broken.umap")) + Case.Error)) << *Error;
        EXPECT_TRUE(Log.GetLines().Last().StartsWith(TEXT("LogLoad: Error: Failed to load map /Game/Maps/Broken: ")));
    }
    // A failed load may leave objects behind until a collection, so the package is looked for only
    // afterwards.
    CollectGarbage();
    EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Maps/Broken")), nullptr);
    // Some of the broken maps name a TestActor; none may end up in the fixture's own world.
    EXPECT_FALSE(TActorIterator<ATestActor>(World));
}

TEST_F(Maps, OutsideMapsContentAreRefused)
{
    // One path names no file, one climbs out of the content folder with .., and one does not begin
    // with /Game/.
    for (const TCHAR* Path : {TEXT("/Game/Maps/Missing"), TEXT("/Game/../Maps/Field"), TEXT("Maps/Field")})
    {
        FString Error;
        EXPECT_EQ(Load(Path, Error), nullptr) << Path;
        EXPECT_FALSE(Error.IsEmpty());
    }
}

// The map opens without the landscape's ground, and the warning says which line, which file and why.
TEST_F(Maps, ALandscapeWithoutItsHeightMapIsNamedWithTheFile)
{
    WriteFile("Content/Landscapes/Broken.png", "not a picture");
    const FString Content = FString((Root / "Content").string());
    const struct
    {
        const char* Landscape;
        FString Warning;
    } Cases[] = {
        {"HeightMap=/Game/Landscapes/Gone\n",
         TEXT(":4: Hills has no ground: its height map /Game/Landscapes/Gone is missing: ") + Content +
             TEXT("/Landscapes/Gone.png does not exist")},
        {"HeightMap=/Game/Landscapes/Broken\n", TEXT(":4: Hills has no ground: its height map /Game/Landscapes/Broken "
                                                     "cannot be read: ") +
                                                    Content + TEXT("/Landscapes/Broken.png: ")},
        {"HeightMap=/Game/Landscapes/Flat\nScale=(X=0,Y=1,Z=1)\n",
         TEXT(":4: Hills has no ground: its height map /Game/Landscapes/Flat (") + Content +
             TEXT("/Landscapes/Flat.png) cannot be placed at the landscape's scale")},
        {"HeightMap=Landscapes/Flat\n", TEXT(":4: Hills has no ground: its height map Landscapes/Flat is not a /Game/ "
                                             "content path")},
        {"", TEXT(":1: Hills has no ground: it names no height map (HeightMap=)")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Landscape);
        WriteFile("Content/Maps/Bare.umap", std::string("[Actor]\nClass=Landscape\nName=Hills\n") + Case.Landscape);
        FLogCapture Log;
        FString Error;
        UWorld* Bare = Load(TEXT("/Game/Maps/Bare"), Error);
        ASSERT_NE(Bare, nullptr) << *Error;
        // The landscape actor itself is still spawned; only its height field is missing.
        EXPECT_EQ(Cast<ALandscape>(Bare->PersistentLevel->Actors[0])->GetCollisionComponent()->GetHeightField(),
                  nullptr);
        const FString Expected = TEXT("LogLoad: Warning: ") + Content + TEXT("/Maps/Bare.umap") + Case.Warning;
        ASSERT_FALSE(Log.GetLines().IsEmpty());
        // Only the start is compared, since the picture that cannot be read adds a reason which
        // the table leaves open.
        EXPECT_TRUE(Log.GetLines().Last().StartsWith(Expected)) << *Log.GetLines().Last() << "\n" << *Expected;
    }
}
