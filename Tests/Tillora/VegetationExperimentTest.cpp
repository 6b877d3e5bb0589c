// The experimental generate operation: its fixed layout under a progress task, the fixed debug instance, and the
// grass material moved to the world's vegetation modifiers.
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/Texture2D.h"
#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "GameFramework/Actor.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UObjectIterator.h"
#include "VegetationComponent.h"

#include <map>
#include <string>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedSlowTask;

namespace
{
const FVector FixedPlace(-5500, 1060, 0);
const TCHAR* const DensityLine = TEXT("LogTemp: density 2 densityDiv 1.000000 res 0.500000");
// The 90000 indices are the 300 by 300 layout whose side the texture size parameters also report.
const TCHAR* const FinalLine = TEXT("LogTemp: The number of transformInfo things is 0 , number of indeces = 90000");

// Null means either that the actor holds no material yet or that it has no property of this name.
UMaterialInstanceDynamic* GrassMaterialOf(const AGrassBlade* Actor)
{
    return ReflectedObject<UMaterialInstanceDynamic>(Actor, TEXT("dynMaterial"));
}
} // namespace

// Runs the experimental generation on a fresh generator and checks its traces: recorded tasks and
// dialogs, log lines, instances and material parameters. Feedback and Log are members, so they
// exist before SetUp runs and also capture what happens during it.
class VegetationExperiment : public FGrassWorldTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since the holder below is spawned into the World that the base
        // fixture provides.
        FGrassWorldTest::SetUp();
        Generator = NewGenerator();
        Holder = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
    }

    // The object's name matters, because the generator picks modifiers by it. The component is
    // created under Holder and is not registered here; the object iterator finds it all the same.
    UVegetationComponent* Modifier(const TCHAR* Name, const FVector& Location)
    {
        auto* Component = NewObject<UVegetationComponent>(Holder, FName(Name));
        Component->SetWorldLocation(Location);
        return Component;
    }

    /** The "movementPosition" of the grass actor's material, if it has one. */
    bool MovementPosition(FLinearColor& Value) const
    {
        // Without a material the second half is not evaluated and the result is false, the same
        // answer as for a parameter that is not set.
        const UMaterialInstanceDynamic* Material = GrassMaterialOf(Generator->grassActor);
        return Material && Material->GetVectorParameterValue(FName(TEXT("movementPosition")), Value);
    }

    FFeedbackTestHooks Feedback;
    FLogCapture Log;
    UGrassRendering* Generator = nullptr;
    AActor* Holder = nullptr;
};

TEST_F(VegetationExperiment, StepsThroughFourPatchesWhateverTheSettings)
{
    struct FCase
    {
        const char* Name;
        FVector2D TopLeft;
        bool bDebugCubes;
        ETLGrassShape Shape;
    };
    // The cases differ in field, cubes and shape but share the expectations below, which shows
    // that the layout and the progress steps do not depend on these settings.
    const FCase Cases[] = {
        {"defaults", FVector2D(-1000, 1000), false, ETLGrassShape::Quad},
        {"a field that is not square, with cubes", FVector2D(-3000, 50), true, ETLGrassShape::TriangleQuad},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Log lines are counted from zero in each case, while the recorded tasks pile up; those
        // are therefore compared with the count taken just before the call.
        Log.Clear();
        UWorld* Previous = World;
        World = UWorld::CreateWorld(EWorldType::Game);
        // Created only after World is switched, so that its grass actor belongs to this case's
        // world, as checked further down.
        Generator = NewGenerator();
        Generator->topLeftCorner = Case.TopLeft;
        Generator->bDebugCubes = Case.bDebugCubes;
        Generator->grassShape = Case.Shape;
        Generator->rayLength = 700;
        const int32 TasksBefore = Feedback.GetSlowTasks().Num();
        Generator->GenerateGrassExperimental();

        ASSERT_EQ(Feedback.GetSlowTasks().Num(), TasksBefore + 1);
        const FRecordedSlowTask& Task = Feedback.GetSlowTasks().Last();
        // The total has to match the sum of the frames: four frames of 1 each.
        EXPECT_EQ(Task.AmountOfWork, 4.0f);
        // Namespace and key identify the text for translation, apart from the wording shown, so
        // they are checked separately from the string.
        EXPECT_EQ(FTextInspector::GetNamespace(Task.DefaultMessage), TEXT("GrassSpawn"));
        EXPECT_EQ(FTextInspector::GetKey(Task.DefaultMessage), TEXT("Spawning Grass"));
        EXPECT_EQ(Task.DefaultMessage.ToString(), TEXT("Spawning instances of grass"));
        EXPECT_TRUE(Task.bDialogRequested && Task.bShowCancelButton && Task.bAllowInPIE);
        EXPECT_EQ(Task.DialogDelay, 1.0f);
        EXPECT_TRUE(Task.bEnded);
        ASSERT_EQ(Task.Frames.Num(), 4);
        // Frames are recorded from index 0, but their messages count from 1, so frame 0 reads
        // "Spawning 1 patch of grass".
        for (int32 Frame = 0; Frame < 4; ++Frame)
        {
            EXPECT_EQ(Task.Frames[Frame].ExpectedWork, 1.0f);
            EXPECT_EQ(Task.Frames[Frame].Text.ToString(),
                      FString::Printf(TEXT("Spawning %d patch of grass"), Frame + 1));
        }
        // 360000 is four times the 90000 indices of the final line, and like them it stays the
        // same in both cases.
        EXPECT_EQ(Log.CountLine(TEXT("LogTemp: positions memory 360000")), 1);
        EXPECT_EQ(Log.CountLine(DensityLine), 2);
        EXPECT_EQ(Log.CountLine(FinalLine), 1);
        EXPECT_EQ(Generator->grassActor->GetWorld(), World);
        EXPECT_EQ(Generator->grassActor->traceLength, 700);
        World->DestroyWorld();
        World = Previous;
    }
}

// The fixed debug instance stands at (-5500, 1060, 0) whatever the field, and the textures take the layout's size.
TEST_F(VegetationExperiment, AddsTheFixedDebugInstanceAndSizesTheTexturesToTheLayout)
{
    Generator->topLeftCorner = FVector2D(0, 0);
    Generator->botRightCorner = FVector2D(800, 800);
    Generator->grassShape = ETLGrassShape::Triangle;
    Generator->GenerateGrassExperimental();
    AGrassBlade* Actor = Generator->grassActor;
    // The shape chosen above decides which component receives the instance, so a triangle is
    // looked up here and not in "grassBlades".
    const TArray<FTransform> Grass = InstancesOf(GrassComponent(Actor, TEXT("triangleGrassBlades")));
    ASSERT_EQ(Grass.Num(), 1);
    EXPECT_EQ(Grass[0].GetLocation(), FixedPlace);
    EXPECT_EQ(Grass[0].GetRotation(), FQuat::Identity);
    EXPECT_EQ(Grass[0].GetScale3D(), FVector(1, 1, 1));
    EXPECT_EQ(GrassComponent(Actor, TEXT("debugCubes"))->GetInstanceCount(), 0);

    // The instances the call makes at its end under the material's own name leave the actor's material as it was.
    const UMaterialInstanceDynamic* Material = GrassMaterialOf(Actor);
    ASSERT_NE(Material, nullptr);
    EXPECT_EQ(Material->Parent, Generator->grassMaterial);
    for (const TCHAR* Parameter : {TEXT("textureWidth"), TEXT("textureHeight")})
    {
        // Reset for each parameter, so that the 300 read for the width cannot stand in for a
        // height that was never set.
        float Value = 0.0f;
        EXPECT_TRUE(Material->GetScalarParameterValue(FName(Parameter), Value));
        EXPECT_EQ(Value, 300.0f);
    }

    // The second run reuses the same generator and actor, and earlier instances stay. The grass
    // therefore goes from 1 to 2, while the cubes reach only 1, as the first run made none.
    Generator->bDebugCubes = true;
    Generator->debugCubesSize = 3;
    Generator->GenerateGrassExperimental();
    const TArray<FTransform> Cubes = InstancesOf(GrassComponent(Actor, TEXT("debugCubes")));
    ASSERT_EQ(Cubes.Num(), 1);
    EXPECT_EQ(Cubes[0].GetLocation(), FixedPlace);
    EXPECT_EQ(Cubes[0].GetScale3D(), FVector(3, 3, 3));
    EXPECT_EQ(GrassComponent(Actor, TEXT("triangleGrassBlades"))->GetInstanceCount(), 2);
}

// Modifiers are numbered in the engine's iteration order, the pending-kill one too, though it is skipped.
TEST_F(VegetationExperiment, HandsEveryLiveModifiersLocationToTheGrassMaterialTheLastWinning)
{
    Modifier(TEXT("PlayerVegetationModifier"), FVector(10, 20, 30));
    // The name has to end in "VegetationModifier", in any case. The trailing X rules this one out,
    // and "Vegetation" below is too short.
    Modifier(TEXT("windVegetationModifierX"), FVector(1, 1, 1));
    UVegetationComponent* Doomed = Modifier(TEXT("DoomedVegetationModifier"), FVector(2, 2, 2));
    Doomed->MarkPendingKill();
    Modifier(TEXT("Vegetation"), FVector(3, 3, 3));
    Modifier(TEXT("deerVEGETATIONMODIFIER"), FVector(-40, 50.5f, 6));
    // Lists only the two live modifiers that match, with the location text as the log prints it,
    // to six decimals.
    const std::map<std::string, const char*> Locations = {
        {"PlayerVegetationModifier", "10.000000 20.000000 30.000000"},
        {"deerVEGETATIONMODIFIER", "-40.000000 50.500000 6.000000"},
    };
    TArray<FString> ExpectedLines;
    FLinearColor Last;
    int32 Number = 0;
    // Walks the objects as the engine does instead of assuming creation order, because both the
    // numbers and the winning location follow from it. RF_NoFlags also lets class default objects
    // through; their names are not in the map, so they are passed over.
    for (TObjectIterator<UVegetationComponent> It(RF_NoFlags); It; ++It)
    {
        const FString Name = It->GetName();
        if (Name.Equals(TEXT("DoomedVegetationModifier")))
        {
            // Uses up a number without expecting a line. In the order Player, Doomed, deer the
            // logged numbers would be 0 and 2.
            ++Number;
        }
        else if (Locations.count(*Name))
        {
            ExpectedLines.Add(FString::Printf(TEXT("LogTemp: character %d. charactername %s. Location %s"), Number++,
                                              *Name, Locations.at(*Name)));
            const FVector Location = It->GetComponentLocation();
            // The coordinates go into the colour's channels unchanged, so negative values and
            // values above 1 are expected to survive, with alpha at 1.
            Last = FLinearColor(Location.X, Location.Y, Location.Z, 1.0f);
        }
    }
    // Two live modifiers and the doomed one. A different count would mean that the walk missed an
    // object, and the expected lines would prove little.
    ASSERT_EQ(Number, 3);

    Generator->GenerateGrassExperimental();
    TArray<FString> ModifierLines;
    for (const FString& Line : Log.GetLines())
    {
        if (Line.StartsWith(TEXT("LogTemp: character ")))
        {
            ModifierLines.Add(Line);
        }
    }
    // Compares the whole list in order, so a line for one of the two names that do not match would
    // fail the test as well.
    EXPECT_EQ(ModifierLines, ExpectedLines);
    FLinearColor Position;
    ASSERT_TRUE(MovementPosition(Position));
    EXPECT_EQ(Position, Last);
    AGrassBlade* Actor = Generator->grassActor;
    EXPECT_EQ(GrassComponent(Actor, TEXT("grassBlades"))->GetMaterial(0), GrassMaterialOf(Actor));
    EXPECT_EQ(Log.CountLine(FinalLine), 1);
}

TEST_F(VegetationExperiment, LeavesTheMovementPositionUnsetWithoutModifiers)
{
    Generator->GenerateGrassExperimental();
    FLinearColor Position;
    EXPECT_FALSE(MovementPosition(Position));
    // MovementPosition also returns false when there is no material, so this check shows that the
    // parameter itself is what is unset.
    EXPECT_NE(GrassMaterialOf(Generator->grassActor), nullptr);
}

// The transient package gives the generator no world. The call must end with a single dialog,
// before a progress task is opened or an instance is added.
TEST_F(VegetationExperiment, RefusesAGeneratorInNoWorld)
{
    UGrassRendering* Loose = NewObject<UGrassRendering>(GetTransientPackage());
    Loose->GenerateGrassExperimental();
    ASSERT_EQ(Feedback.GetDialogs().Num(), 1);
    EXPECT_EQ(Feedback.GetDialogs()[0].Title.ToString(), TEXT("Tillora"));
    EXPECT_EQ(Feedback.GetSlowTasks().Num(), 0);
    EXPECT_EQ(GrassComponent(Loose->grassActor, TEXT("grassBlades"))->GetInstanceCount(), 0);
}

// Setting a position must not create a material or assign one to the grass component when the
// actor has none.
TEST_F(VegetationExperiment, AMovementPositionWithoutAGrassMaterialChangesNothing)
{
    AGrassBlade* Actor = NewObject<AGrassBlade>(GetTransientPackage());
    Actor->SetMovementPosition(FTransform(FVector(1, 2, 3)));
    EXPECT_EQ(GrassMaterialOf(Actor), nullptr);
    EXPECT_EQ(GrassComponent(Actor, TEXT("grassBlades"))->GetMaterial(0), nullptr);
}

// Compares pointers: the active component has to be the very component of the chosen shape, not a
// copy. No generation is needed for the switch.
TEST_F(VegetationExperiment, AppliesTheGrassShapeToTheGrassActor)
{
    Generator->grassShape = ETLGrassShape::TriangleQuad;
    Generator->ApplyGrassShape();
    EXPECT_EQ(GrassComponent(Generator->grassActor, TEXT("activeGrassBladesInstances")),
              GrassComponent(Generator->grassActor, TEXT("triangleQuadGrassBlades")));
}

TEST_F(VegetationExperiment, PreparesATransientTextureRootedWithNewPlatformData)
{
    UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage());
    UGrassRendering::PrepareTransientTexture(Texture, 64, 32);
    // The second call uses another size, so the 300 by 200 found below shows that the platform
    // data of the first call was replaced.
    UGrassRendering::PrepareTransientTexture(Texture, 300, 200);
    EXPECT_TRUE(Texture->IsRooted());
    ASSERT_NE(Texture->PlatformData, nullptr);
    EXPECT_EQ(Texture->PlatformData->SizeX, 300);
    EXPECT_EQ(Texture->PlatformData->SizeY, 200);
    EXPECT_EQ(Texture->PlatformData->NumSlices, 1);
    EXPECT_EQ(Texture->PlatformData->PixelFormat, PF_R8G8B8A8);
    // A rooted object is never garbage collected, so the test has to release it. Being rooted is a
    // flag and not a count, so one removal undoes both calls.
    Texture->RemoveFromRoot();

    UTexture2D* Missing = nullptr;
    // A null texture has to be accepted: the call returns without creating one, and the pointer
    // stays null.
    UGrassRendering::PrepareTransientTexture(Missing, 4, 4);
    EXPECT_EQ(Missing, nullptr);
}
