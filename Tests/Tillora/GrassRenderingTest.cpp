// The generator object: its defaults, its own grass actor, the material lookups that save the configuration, and
// the clear request.
#include "TilloraTestFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "EngineLayer/LogCapture.h"
#include "GVar.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Materials/Material.h"

#include <string>
#include <utility>
#include <vector>

using fenwold::engine::testing::FLogCapture;

namespace
{
// The expected line carries the category but no verbosity word, so matching it does not show at
// which level it was logged.
const TCHAR* const NotFoundFormat = TEXT("LogTemp: %s Material not found.");

// Reads a property through reflection as its text form. Property has to belong to Object's class,
// because its value is found at an offset inside Object. A failed export is recorded against the
// property's name, and the text is still returned so the caller's comparison runs too.
FString ExportedValue(const UObject* Object, const FProperty* Property)
{
    FString Text;
    EXPECT_TRUE(Property->ExportText(Text, Property->ContainerPtrToValuePtr(Object))) << *Property->GetName();
    return Text;
}
} // namespace

using Generator = FTilloraTest;

// Checks name, text value and position together, so reordering the declared properties fails this
// test just as a changed default does.
TEST_F(Generator, StartsWithTheDefaultSettings)
{
    Boot();
    const UGrassRendering* Settings = NewObject<UGrassRendering>(GetTransientPackage());
    const std::vector<std::pair<const char*, const char*>> Expected = {
        {"topLeftCorner", "(X=-1000,Y=1000)"},
        {"botRightCorner", "(X=1000,Y=-1000)"},
        {"adaptiveSampling", "False"},
        {"lowerThreshold", "10"},
        {"upperThreshold", "80"},
        {"pictureName", "snow_tigerG"},
        {"divideIntoSmaller", "False"},
        {"amountOfParts", "9"},
        {"renderPart", "0"},
        {"shouldSnapToTerrain", "True"},
        {"experimentalLODSystem", "False"},
        {"bDebugCubes", "False"},
        {"debugCubesSize", "5"},
        {"grassShape", "Quad"},
        {"addFlowers", "False"},
        {"flower", "Daisy"},
        {"minFlowerAmount", "0"},
        {"maxFlowerAmount", "2"},
        {"innerFlowerRadius", "1"},
        {"spawnWeight", "1"},
        {"rayLength", "1200"},
        {"overridePrevious", "True"},
        {"turfRadius", "30"},
        {"poissonDiskTries", "30"},
        {"turfGrassRadius", "2"},
        {"numOfBladesWithinTurf", "20"},
    };
    const TArray<FProperty*>& Properties = UGrassRendering::StaticClass()->GetOwnProperties();
    // The 26 listed properties plus the grid, which is checked apart at the end. The check has to
    // stop the test, since the loop below indexes Properties by the size of Expected.
    ASSERT_EQ(Properties.Num(), static_cast<int32>(Expected.size()) + 1);
    for (size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_EQ(std::string(*Properties[I]->GetName()), Expected[I].first);
        EXPECT_EQ(std::string(*ExportedValue(Settings, Properties[I])), Expected[I].second) << Expected[I].first;
    }
    const FProperty* Grid = Properties.Last();
    EXPECT_EQ(Grid->GetName(), TEXT("grid"));
    EXPECT_EQ(Grid->ContainerPtrToValuePtr<TArray<FVector>>(Settings)->Num(), 0);
}

TEST_F(Generator, StartUpWritesTheConfigFileAndANewGeneratorFindsItsMaterialsAndMakesItsActor)
{
    ASSERT_FALSE(Exists(SavedConfigFile));
    // Capturing starts before Boot so that messages from the start-up lookups are included in the
    // search for failures below.
    FLogCapture Capture;
    Boot();
    EXPECT_TRUE(Exists(SavedConfigFile));
    EXPECT_NE(ReadFile(SavedConfigFile).find("subSpaceMaxWidth=2000\n"), std::string::npos);

    UGrassRendering* Fresh = NewObject<UGrassRendering>(GetTransientPackage());
    const std::vector<std::pair<UMaterial*, const char*>> Materials = {
        {Fresh->grassMaterial, "/Game/Collections/M_GrassMat.M_GrassMat"},
        {Fresh->debugMaterial, "/Game/Collections/M_DebugMat.M_DebugMat"},
        {Fresh->billboardMaterial, "/Game/Collections/BillBoardMat.BillBoardMat"},
        {Fresh->daisyMaterial, "/Game/Collections/DaisyMat.DaisyMat"},
        {Fresh->violaMaterial, "/Game/Collections/ViolaMat.ViolaMat"},
    };
    for (const auto& [Material, Path] : Materials)
    {
        // Stops at a null material, because the next line reads its path name.
        ASSERT_NE(Material, nullptr) << Path;
        EXPECT_EQ(std::string(*Material->GetPathName()), Path);
    }
    // Searches the captured messages of every category, both those from start-up and those from
    // constructing Fresh.
    for (const FLogCapture::FEntry& Entry : Capture.GetEntries())
    {
        EXPECT_EQ(Entry.Message.Find(TEXT("not found")), INDEX_NONE) << *Entry.Line;
    }

    ASSERT_NE(Fresh->grassActor, nullptr);
    EXPECT_EQ(Fresh->grassActor->GetOuter(), GetTransientPackage());
    EXPECT_EQ(Fresh->grassActor->GetWorld(), nullptr);
    // A new object starts out from the values of its class default object. This makes sure that
    // the actor was made for Fresh and is not the default object's pointer carried over, in which
    // case clearing one generator would empty the other's grass.
    EXPECT_NE(Fresh->grassActor, GetDefault<UGrassRendering>()->grassActor);
    TArray<UHierarchicalInstancedStaticMeshComponent*> Components;
    Fresh->grassActor->GetComponents(Components);
    EXPECT_EQ(Components.Num(), 7);
}

TEST_F(Generator, AMaterialPathThatNamesNoAssetIsLoggedOnceAndLeavesOnlyThatMaterialNull)
{
    // Has to be written before Boot, because the class default object already looks its materials
    // up from these paths during start-up.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\n"
                               "grassMatLocation=Material'/Game/Collections/Nothing.Nothing'\n"
                               "violaMatLocation=\n");
    FLogCapture Capture;
    Boot();
    // The class default object looked them up at start-up; a new generator looks them up again.
    for (int32 Construction = 0; Construction < 2; ++Construction)
    {
        SCOPED_TRACE(Construction);
        // The default object was built inside Boot, so its messages are already captured in the
        // first round. In the second round NewObject logs its own, after the Clear that ended the
        // first. Clearing at the top of the loop instead would throw the start-up messages away.
        UGrassRendering* Fresh = Construction == 0 ? GetMutableDefault<UGrassRendering>()
                                                   : NewObject<UGrassRendering>(GetTransientPackage());
        EXPECT_EQ(
            Capture.CountLine(FString::Printf(NotFoundFormat, TEXT("Material'/Game/Collections/Nothing.Nothing'"))), 1);
        EXPECT_EQ(Capture.CountLine(FString::Printf(NotFoundFormat, TEXT(""))), 1);
        int32 DisplayLines = 0;
        for (const FLogCapture::FEntry& Entry : Capture.GetEntries())
        {
            // Adds 1 for each Display entry of LogTemp. A total of 2 leaves room for just the two
            // lines matched above, so no other lookup was reported at that level.
            DisplayLines += Entry.Category == FName(TEXT("LogTemp")) && Entry.Verbosity == ELogVerbosity::Display;
        }
        EXPECT_EQ(DisplayLines, 2);
        EXPECT_EQ(Fresh->grassMaterial, nullptr);
        EXPECT_EQ(Fresh->violaMaterial, nullptr);
        EXPECT_NE(Fresh->debugMaterial, nullptr);
        EXPECT_NE(Fresh->billboardMaterial, nullptr);
        EXPECT_NE(Fresh->daisyMaterial, nullptr);
        Capture.Clear();
    }

    // The file gets every value, the paths as they were written.
    const std::string File = ReadFile(SavedConfigFile);
    EXPECT_NE(File.find("grassMatLocation=Material'/Game/Collections/Nothing.Nothing'\n"), std::string::npos);
    EXPECT_NE(File.find("violaMatLocation=\n"), std::string::npos);
    // The file written above had neither this key nor the next one, so finding them shows that
    // saving adds the remaining settings with their defaults.
    EXPECT_NE(File.find("debugMatLocation=Material'/Game/Collections/M_DebugMat.M_DebugMat'\n"), std::string::npos);
    EXPECT_NE(File.find("maxInstanceLimitLT=2000000\n"), std::string::npos);
}

TEST_F(Generator, ClearGrassEmptiesItsActorAndDoesNothingWithoutOne)
{
    Boot();
    UGrassRendering* Fresh = NewObject<UGrassRendering>(GetTransientPackage());
    auto* Blades = ReflectedObject<UHierarchicalInstancedStaticMeshComponent>(Fresh->grassActor,
                                                                              TEXT("activeGrassBladesInstances"));
    // Gives the actor one instance to lose; on an empty component the zero count after clearing
    // would prove nothing.
    Blades->AddInstance(FTransform(FVector(1, 2, 0)));

    Fresh->ClearGrass();
    EXPECT_EQ(Blades->GetInstanceCount(), 0);

    // Nothing is compared after this second call: the test passes if ClearGrass returns without
    // touching the null actor.
    Fresh->grassActor = nullptr;
    Fresh->ClearGrass();
}

TEST_F(Generator, KeepsItsActorThroughGarbageCollection)
{
    Boot();
    UGrassRendering* Fresh = NewObject<UGrassRendering>(GetTransientPackage());
    // Local pointers do not keep objects alive, so the generator is rooted. The actor is not, and
    // survives only if the generator keeps it.
    Fresh->AddToRoot();
    const FString ActorName = Fresh->grassActor->GetName();
    // The control case: an actor of the same class that nothing refers to. Its disappearance shows
    // that the collection really removes such actors, so the survival of the other one means
    // something.
    AGrassBlade* Unreferenced = NewObject<AGrassBlade>(GetTransientPackage());
    // Both names are copied before collecting, because this pointer must not be followed
    // afterwards.
    const FString UnreferencedName = Unreferenced->GetName();

    CollectGarbage();

    EXPECT_EQ(FindObject<AGrassBlade>(GetTransientPackage(), *ActorName), Fresh->grassActor);
    EXPECT_EQ(FindObject<AGrassBlade>(GetTransientPackage(), *UnreferencedName), nullptr);
    // Without this the generator would stay rooted, and later collections could not reclaim it or
    // its actor.
    Fresh->RemoveFromRoot();
}
