/*
 * Loads assets from small text descriptors written below Content and checks the objects, generated
 * classes and log lines that result. A path such as /Game/Meshes/Cube.Cube leads to
 * Content/Meshes/Cube.uasset, and the suffix _C asks for the class that a Blueprint generates.
 * Loading a Blueprint first needs its parent class, which may be another Blueprint, so chains have
 * a depth limit and must not loop. A failed load returns null, logs its reason and leaves no
 * package behind, which lets tests retry the same path with other contents.
 */
#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "Engine/Blueprint.h"
#include "EngineLayer/LogCapture.h"
#include "UObject/SoftObjectPath.h"

using fenwold::engine::testing::FLogCapture;

class Content : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        // Scale is left out on purpose of the values given, so that a test can see it keep the
        // class's own value.
        WriteFile("Content/Meshes/Cube.uasset", "; a test mesh\n"
                                                "Class=TestMesh\n"
                                                "Color=(R=0.25,G=0.5,B=1,A=1)\n"
                                                "Size=(X=10,Y=20,Z=30)\n"
                                                "Shape=Triangle\n");
        WriteFile("Content/BP/Hero.uasset", "Class=Blueprint\nParentClass=/Script/EngineTests.TestCharacter\n");
        // This Blueprint is valid in itself but derives from a mesh, which makes it the wrong kind
        // wherever a pawn class is asked for.
        WriteFile("Content/BP/NotAPawn.uasset", "Class=Blueprint\nParentClass=TestMesh\n");
    }

    void TearDown() override
    {
        // These paths are static and outlive the test, so they are cleared before later tests
        // construct a UTestFinderUser.
        UTestFinderUser::MeshPath.Empty();
        UTestFinderUser::PawnClassPath.Empty();
        FEngineTest::TearDown();
    }
};

TEST_F(Content, LoadsADescriptorWithItsValues)
{
    Boot();
    auto* Mesh = LoadObject<UTestMesh>(nullptr, TEXT("/Game/Meshes/Cube.Cube"));
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->Color, FLinearColor(0.25f, 0.5f, 1.f, 1.f));
    EXPECT_EQ(Mesh->Size, FVector(10, 20, 30));
    EXPECT_EQ(Mesh->Scale, 1.f);
    EXPECT_EQ(Mesh->Shape, ETestShape::Triangle);
    EXPECT_EQ(Mesh->GetPathName(), TEXT("/Game/Meshes/Cube.Cube"));
    // A second load by the same path returns the object already in memory and not a new one.
    EXPECT_EQ(StaticLoadObject(UTestMesh::StaticClass(), nullptr, TEXT("/Game/Meshes/Cube.Cube")), Mesh);
    // The soft path accepts the form with a class name and quotes, as copied from an editor, and
    // takes the plain path out of it.
    EXPECT_EQ(FSoftObjectPath(TEXT("TestMesh'/Game/Meshes/Cube.Cube'")).TryLoad(), Mesh);
    // ResolveObject finds only what is already loaded; it works here because of the load at the
    // top.
    EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Meshes/Cube.Cube")).ResolveObject(), Mesh);
}

TEST_F(Content, AMissingOrWrongAssetGivesNullWithTheEngineWarning)
{
    Boot();
    FLogCapture Capture;
    struct FCase
    {
        UClass* Class;
        const TCHAR* Path;
        const TCHAR* Warning;
    };
    // A missing file, a mesh asked for as a pawn, a path still in its quoted form and an empty
    // path all end in the same warning, which repeats class and path as they were requested.
    const FCase Cases[] = {
        {UTestMesh::StaticClass(), TEXT("/Game/Meshes/Sphere.Sphere"),
         TEXT("LogUObjectGlobals: Warning: Failed to find object 'TestMesh /Game/Meshes/Sphere.Sphere'")},
        {UTestPawn::StaticClass(), TEXT("/Game/Meshes/Cube.Cube"),
         TEXT("LogUObjectGlobals: Warning: Failed to find object 'TestPawn /Game/Meshes/Cube.Cube'")},
        {UTestMesh::StaticClass(), TEXT("TestMesh'/Game/Meshes/Cube.Cube'"),
         TEXT("LogUObjectGlobals: Warning: Failed to find object 'TestMesh TestMesh'/Game/Meshes/Cube.Cube''")},
        {UTestMesh::StaticClass(), TEXT(""), TEXT("LogUObjectGlobals: Warning: Failed to find object 'TestMesh '")},
    };
    for (const FCase& Case : Cases)
    {
        // Cleared per case, so that a count of 1 belongs to this load alone.
        Capture.Clear();
        EXPECT_EQ(StaticLoadObject(Case.Class, nullptr, Case.Path), nullptr) << Case.Path;
        EXPECT_EQ(Capture.CountLine(Case.Warning), 1) << Case.Path;
    }
    Capture.Clear();
    // With LOAD_NoWarn the same missing asset gives null and leaves the log empty.
    EXPECT_EQ(
        StaticLoadObject(UTestMesh::StaticClass(), nullptr, TEXT("/Game/Meshes/Sphere.Sphere"), nullptr, LOAD_NoWarn),
        nullptr);
    EXPECT_EQ(Capture.GetEntries().Num(), 0);
}

TEST_F(Content, MalformedDescriptorsFailWithoutLeavingObjects)
{
    struct FCase
    {
        const char* Contents;
        const TCHAR* Reason;
    };
    // Faults tied to a line are reported with its number, counted from 1; a missing Class line or
    // a Blueprint without a parent concerns the whole file and has none.
    const FCase Cases[] = {
        {"Size=(X=1,Y=2,Z=3)\n", TEXT("no Class line")},
        {"Class=TestMesh\njust words\n", TEXT("line 2 is not Key=Value")},
        {"Class=Nothing\n", TEXT("Nothing is not a class an asset can have")},
        {"Class=TestMesh\nWeight=3\n", TEXT("line 2: TestMesh has no property Weight")},
        {"Class=TestMesh\nScale=big\n", TEXT("line 2: \"big\" is not a valid value for Scale")},
        {"Class=TestMesh\nSize=(X=1,Q=2)\n", TEXT("line 2: Vector has no member Q")},
        {"Class=TestMesh\nClass=TestMesh\n", TEXT("line 2 names a second class")},
        {"Class=Blueprint\n", TEXT("a Blueprint names its ParentClass and nothing else")},
        {"\x01\x02\xff binary", TEXT("line 1 is not Key=Value")},
    };
    Boot();
    FLogCapture Capture;
    for (const FCase& Case : Cases)
    {
        // All cases reuse one path. This works only because a failed load keeps nothing, so the
        // next load reads the file again.
        WriteFile("Content/Bad/Asset.uasset", Case.Contents);
        Capture.Clear();
        // Asking for UObject accepts any class, so the failure can only come from the descriptor.
        EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, TEXT("/Game/Bad/Asset.Asset")), nullptr);
        const FString File = FString((Root / "Content/Bad/Asset.uasset").string());
        EXPECT_EQ(
            Capture.CountLine(FString::Printf(TEXT("LogLinker: Warning: Failed to load '%s': %s"), *File, Case.Reason)),
            1)
            << Case.Reason;
        EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Bad/Asset")), nullptr);
    }
}

TEST_F(Content, PathsCannotLeaveTheContentFolder)
{
    // One copy lies outside the content folder and one inside, so a path that slipped through
    // would find a valid asset and fail the test.
    WriteFile("Secret.uasset", "Class=TestMesh\n");
    WriteFile("Content/Secret.uasset", "Class=TestMesh\n");
    Boot();
    // The first two step up out of Content to the outer copy. The others try a double slash,
    // backslashes, another root and a lower-case root, each of which must be refused too.
    for (const TCHAR* Path :
         {TEXT("/Game/../Secret.Secret"), TEXT("/Game/Meshes/../../Secret.Secret"), TEXT("/Game//Secret.Secret"),
          TEXT("/Game/Meshes\\..\\..\\Secret.Secret"), TEXT("/Engine/Secret.Secret"), TEXT("/game/Secret.Secret")})
    {
        EXPECT_EQ(StaticLoadObject(UTestMesh::StaticClass(), nullptr, Path, nullptr, LOAD_Quiet), nullptr) << Path;
    }
    // The plain path loads, so the refusals above are due to the paths and not to the asset.
    EXPECT_NE(StaticLoadObject(UTestMesh::StaticClass(), nullptr, TEXT("/Game/Secret.Secret")), nullptr);
}

TEST_F(Content, ABlueprintYieldsAGeneratedClassDerivedFromItsParent)
{
    Boot();
    // The pawn class given is a lower bound: Hero derives from the test character and is accepted
    // as a kind of pawn.
    UClass* Hero = StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/BP/Hero.Hero_C"));
    ASSERT_NE(Hero, nullptr);
    EXPECT_EQ(Hero->GetName(), TEXT("Hero_C"));
    EXPECT_EQ(Hero->GetSuperClass(), UTestCharacter::StaticClass());
    EXPECT_TRUE(Hero->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
    // The static type is only UObject; the class passed at run time decides what is built.
    UObject* Instance = NewObject<UObject>(GetTransientPackage(), Hero);
    EXPECT_TRUE(Instance->IsA<UTestCharacter>());
    EXPECT_EQ(Instance->GetClass(), Hero);
    // The generated class has a default object of its own and does not share its parent's.
    EXPECT_EQ(Hero->GetDefaultObject()->GetClass(), Hero);
    const auto* Blueprint = LoadObject<UBlueprint>(nullptr, TEXT("/Game/BP/Hero.Hero"));
    ASSERT_NE(Blueprint, nullptr);
    // The Blueprint and its class come from one asset, so loading either path leads to the same
    // class object.
    EXPECT_EQ(Blueprint->GeneratedClass, Hero);

    FLogCapture Capture;
    // The class exists and loads, but it fails the check against the base class, so the result is
    // null with a warning that names both.
    EXPECT_EQ(StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/BP/NotAPawn.NotAPawn_C")), nullptr);
    EXPECT_EQ(Capture.CountLine(TEXT(
                  "LogUObjectGlobals: Warning: BlueprintGeneratedClass /Game/BP/NotAPawn.NotAPawn_C is not a child "
                  "class of Class /Script/EngineTests.TestPawn")),
              1);
}

TEST_F(Content, ConstructorFindersCompletePathsAndRootWhatTheyFind)
{
    Boot();
    // Both paths are set before NewObject because the finders run inside the constructor.
    UTestFinderUser::MeshPath = TEXT("TestMesh'/Game/Meshes/Cube.Cube'");
    // A class finder completes the short path to /Game/BP/Hero.Hero_C, repeating the asset name
    // and adding the suffix.
    UTestFinderUser::PawnClassPath = TEXT("/Game/BP/Hero");
    FLogCapture Capture;
    auto* User = NewObject<UTestFinderUser>();
    ASSERT_NE(User->Mesh, nullptr);
    EXPECT_EQ(User->Mesh->GetPathName(), TEXT("/Game/Meshes/Cube.Cube"));
    // Objects found by a constructor are rooted, so garbage collection does not take them.
    EXPECT_TRUE(User->Mesh->IsRooted());
    ASSERT_NE(User->PawnClass, nullptr);
    EXPECT_EQ(User->PawnClass->GetPathName(), TEXT("/Game/BP/Hero.Hero_C"));
    EXPECT_TRUE(User->PawnClass->IsRooted());
    EXPECT_EQ(Capture.GetEntries().Num(), 0);

    UTestFinderUser::MeshPath = TEXT("/Game/Meshes/Nope");
    UTestFinderUser::PawnClassPath = TEXT("/Game/BP/Gone");
    auto* Missing = NewObject<UTestFinderUser>();
    EXPECT_EQ(Missing->Mesh, nullptr);
    EXPECT_EQ(Missing->PawnClass, nullptr);
    // The mesh finder reports the path as it was given, while the class finder reports the
    // completed one. The loader's own warning for the mesh comes in addition.
    EXPECT_EQ(Capture.CountLine(TEXT("CDO Constructor (TestFinderUser): Failed to find /Game/Meshes/Nope")), 1);
    EXPECT_EQ(Capture.CountLine(TEXT("CDO Constructor (TestFinderUser): Failed to find /Game/BP/Gone.Gone_C")), 1);
    EXPECT_EQ(Capture.CountLine(TEXT("LogUObjectGlobals: Warning: Failed to find object 'TestMesh "
                                     "/Game/Meshes/Nope.Nope'")),
              1);

    // The closing quote is missing, so the text is not a valid quoted path; the finder reports it
    // unchanged and the mesh stays null.
    UTestFinderUser::MeshPath = TEXT("TestMesh'/Game/Meshes/Cube.Cube");
    UTestFinderUser::PawnClassPath.Empty();
    EXPECT_EQ(NewObject<UTestFinderUser>()->Mesh, nullptr);
    EXPECT_EQ(
        Capture.CountLine(TEXT("CDO Constructor (TestFinderUser): Failed to find TestMesh'/Game/Meshes/Cube.Cube")), 1);
}

namespace
{
/** Writes Content/Chain/Link<Index>.uasset, a Blueprint whose parent is the Blueprint Link<Parent>. */
std::string ChainLink(int32 Parent)
{
    // Builds only the descriptor text, which the tests store under LinkPath. ChainLink(5) names
    // /Game/Chain/Link5.Link5_C as the parent.
    return "Class=Blueprint\nParentClass=/Game/Chain/Link" + std::to_string(Parent) + ".Link" + std::to_string(Parent) +
           "_C\n";
}

std::string LinkPath(int32 Index)
{
    return "Content/Chain/Link" + std::to_string(Index) + ".uasset";
}
} // namespace

// Link0 derives from Link1, ..., the last from the test character: a chain of Blueprints that load together.
TEST_F(Content, ABlueprintChainLoadsUpToItsDepthLimit)
{
    constexpr int32 Depth = 100;
    // Links 0 to 98 each point to the next and link 99 derives from a native class, which makes
    // exactly 100 Blueprints.
    for (int32 Index = 0; Index < Depth - 1; ++Index)
    {
        WriteFile(LinkPath(Index), ChainLink(Index + 1));
    }
    WriteFile(LinkPath(Depth - 1), "Class=Blueprint\nParentClass=/Script/EngineTests.TestCharacter\n");
    Boot();
    FLogCapture Capture;
    UClass* Top = StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/Chain/Link0.Link0_C"));
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Capture.GetEntries().Num(), 0);
    int32 Blueprints = 0;
    // Climbs from the derived class to its parents and ends at the first native one, which lacks
    // the Blueprint flag. The names must run from Link0_C to Link99_C.
    for (UClass* Class = Top; Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint); Class = Class->GetSuperClass())
    {
        EXPECT_EQ(Class->GetName(), FString::Printf(TEXT("Link%d_C"), Blueprints));
        ++Blueprints;
    }
    EXPECT_EQ(Blueprints, Depth);
    EXPECT_TRUE(NewObject<UObject>(GetTransientPackage(), Top)->IsA<UTestCharacter>());

    // One more on top of the loaded chain is one too many.
    WriteFile("Content/Chain/Over.uasset", "Class=Blueprint\nParentClass=/Game/Chain/Link0.Link0_C\n");
    // The hundred parents are already in memory, yet they count towards the depth, so this 101st
    // Blueprint is refused.
    EXPECT_EQ(StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/Chain/Over.Over_C"), nullptr, LOAD_Quiet),
              nullptr);
    const FString Over = FString((Root / "Content/Chain/Over.uasset").string());
    EXPECT_EQ(
        Capture.CountLine(FString::Printf(
            TEXT("LogLinker: Warning: Failed to load '%s': its parent chain is more than 100 Blueprints deep"), *Over)),
        1);
    EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Chain/Over")), nullptr);
}

// A chain thousands deep, or one that comes back to itself, is refused with one line that names the asset asked
// for; nothing of the chain stays loaded.
TEST_F(Content, ATooDeepOrCyclicBlueprintChainFailsWithOneLine)
{
    // Far beyond the limit of 100. Only the last hundred links, 2900 to 2999, form a chain that is
    // short enough by itself.
    constexpr int32 Deep = 3000;
    for (int32 Index = 0; Index < Deep - 1; ++Index)
    {
        WriteFile(LinkPath(Index), ChainLink(Index + 1));
    }
    WriteFile(LinkPath(Deep - 1), "Class=Blueprint\nParentClass=/Script/EngineTests.TestCharacter\n");
    // A, B and C form a ring, and Self is its own parent, the shortest loop possible.
    WriteFile("Content/Loop/A.uasset", "Class=Blueprint\nParentClass=/Game/Loop/B.B_C\n");
    WriteFile("Content/Loop/B.uasset", "Class=Blueprint\nParentClass=/Game/Loop/C.C_C\n");
    WriteFile("Content/Loop/C.uasset", "Class=Blueprint\nParentClass=/Game/Loop/A.A_C\n");
    WriteFile("Content/Loop/Self.uasset", "Class=Blueprint\nParentClass=/Game/Loop/Self.Self_C\n");
    Boot();
    // The report depends on where loading starts: the same ring reads A, B, C, A or B, C, A, B.
    // Link2000 still has 1000 Blueprints from itself to the end, so it is too deep as well.
    const struct
    {
        const TCHAR* Path;
        const char* File;
        const TCHAR* Reason;
    } Cases[] = {
        {TEXT("/Game/Chain/Link0.Link0_C"), "Content/Chain/Link0.uasset",
         TEXT("its parent chain is more than 100 Blueprints deep")},
        {TEXT("/Game/Chain/Link2000.Link2000_C"), "Content/Chain/Link2000.uasset",
         TEXT("its parent chain is more than 100 Blueprints deep")},
        {TEXT("/Game/Loop/A.A_C"), "Content/Loop/A.uasset",
         TEXT("its parent chain loops: /Game/Loop/A -> /Game/Loop/B -> /Game/Loop/C -> /Game/Loop/A")},
        {TEXT("/Game/Loop/B.B_C"), "Content/Loop/B.uasset",
         TEXT("its parent chain loops: /Game/Loop/B -> /Game/Loop/C -> /Game/Loop/A -> /Game/Loop/B")},
        {TEXT("/Game/Loop/Self.Self_C"), "Content/Loop/Self.uasset",
         TEXT("its parent chain loops: /Game/Loop/Self -> /Game/Loop/Self")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        FLogCapture Capture;
        EXPECT_EQ(StaticLoadClass(UTestPawn::StaticClass(), nullptr, Case.Path, nullptr, LOAD_Quiet), nullptr);
        const FString File = FString((Root / Case.File).string());
        // The total is checked as well as the text, so a warning for each link of the chain would
        // fail here.
        ASSERT_EQ(Capture.GetEntries().Num(), 1);
        EXPECT_EQ(
            Capture.CountLine(FString::Printf(TEXT("LogLinker: Warning: Failed to load '%s': %s"), *File, Case.Reason)),
            1);
    }
    // Looks at both ends of the long chain and at the whole ring, since a failure must also drop
    // the parents visited on the way.
    for (const TCHAR* Package : {TEXT("/Game/Chain/Link0"), TEXT("/Game/Chain/Link2999"), TEXT("/Game/Loop/A"),
                                 TEXT("/Game/Loop/B"), TEXT("/Game/Loop/C")})
    {
        EXPECT_EQ(FindPackage(nullptr, Package), nullptr) << Package;
    }
    // The chain's tail is short enough to load.
    EXPECT_NE(StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/Chain/Link2900.Link2900_C")), nullptr);
}

// A link that cannot be loaded fails the Blueprint asked for with one line naming both, and leaves nothing loaded.
TEST_F(Content, ABrokenLinkInAChainIsNamedWithTheAssetAskedFor)
{
    WriteFile(LinkPath(0), ChainLink(1));
    WriteFile(LinkPath(1), ChainLink(2));
    // The Color line is what breaks this link, because a Blueprint may name nothing but its
    // parent. Link3 below it is valid.
    WriteFile(LinkPath(2), "Class=Blueprint\nParentClass=/Game/Chain/Link3.Link3_C\nColor=(R=1)\n");
    WriteFile(LinkPath(3), "Class=Blueprint\nParentClass=/Script/EngineTests.TestCharacter\n");
    Boot();
    FLogCapture Capture;
    EXPECT_EQ(
        StaticLoadClass(UTestPawn::StaticClass(), nullptr, TEXT("/Game/Chain/Link0.Link0_C"), nullptr, LOAD_Quiet),
        nullptr);
    ASSERT_EQ(Capture.GetEntries().Num(), 1);
    // The line names the file asked for, Link0, and the one at fault, Link2; Link1 between them is
    // not mentioned.
    EXPECT_EQ(
        Capture.CountLine(FString::Printf(
            TEXT("LogLinker: Warning: Failed to load '%s': its parent '%s': a Blueprint names its ParentClass and "
                 "nothing else"),
            *FString((Root / LinkPath(0)).string()), *FString((Root / LinkPath(2)).string()))),
        1);
    for (const TCHAR* Package : {TEXT("/Game/Chain/Link0"), TEXT("/Game/Chain/Link1"), TEXT("/Game/Chain/Link2")})
    {
        EXPECT_EQ(FindPackage(nullptr, Package), nullptr) << Package;
    }
}
