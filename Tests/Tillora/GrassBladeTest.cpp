// The grass actor: its components and their settings, the blade shape, the material setters and the clear request.
#include "TilloraTestFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GrassBlade.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <string>

using FComponent = UHierarchicalInstancedStaticMeshComponent;

// Checks the grass actor by itself, outside a world and without a generator. The usual path is to
// boot, make a loose actor, call one of its setters and look at the components by their member
// names. Settings that the actor takes from the config file must be written before Boot, since the
// components get their meshes and cull distances when the actor is made. The member
// activeGrassBladesInstances is not a component of its own but points to one of the three blade
// components, and several tests depend on which one that is.
class GrassActor : public FTilloraTest
{
protected:
    // Looks a member up by its reflected name, so a renamed member shows up here as a failing test
    // and not as a compile error.
    static FComponent* Component(const AGrassBlade* Actor, const TCHAR* Name)
    {
        return ReflectedObject<FComponent>(Actor, Name);
    }
    // The material has no parent, so it serves for checking where a material ends up and which
    // parameters were set on it.
    static UMaterialInstanceDynamic* NewMaterial(const TCHAR* Name)
    {
        return UMaterialInstanceDynamic::Create(nullptr, GetTransientPackage(), FName(Name));
    }
};

TEST_F(GrassActor, HasSevenComponentsConfiguredFromTheDefaults)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    struct FCase
    {
        const TCHAR* Member;
        const char* SubobjectName;
        const char* Mesh;
        int32 StartCull;
        int32 EndCull;
        bool bCastShadow;
    };
    // The detailed blades and flowers end at 1000, the distance at which the billboards begin, so
    // one takes over from the other without a gap. The debug cubes have 0 for both distances and
    // are the one component that casts a shadow.
    const FCase Cases[] = {
        {TEXT("grassBlades"), "grassInstances", "/Game/Collections/GrassQuado.GrassQuado", 0, 1000, false},
        {TEXT("triangleGrassBlades"), "triGrassInstances", "/Game/Collections/GrassTriangle.GrassTriangle", 0, 1000,
         false},
        {TEXT("triangleQuadGrassBlades"), "triQuadGrassInstances",
         "/Game/Collections/GrassQuadTriangle.GrassQuadTriangle", 0, 1000, false},
        {TEXT("billboardTurfInstances"), "billboardInstaces", "/Game/Collections/BillBoard.BillBoard", 1000, 40000,
         false},
        {TEXT("daisyInstances"), "daisyInstances", "/Game/Collections/daisyFlower2.daisyFlower2", 0, 1000, false},
        {TEXT("violaInstances"), "violaInstances", "/Game/Collections/violaFlower.violaFlower", 0, 1000, false},
        {TEXT("debugCubes"), "cubeDebug", "/Game/Collections/cube.cube", 0, 0, true},
    };
    TArray<FComponent*> Owned;
    Actor->GetComponents(Owned);
    // Seven and not eight, because the active blade member only refers to a component that is
    // already counted.
    EXPECT_EQ(Owned.Num(), 7);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.SubobjectName);
        FComponent* Found = Component(Actor, Case.Member);
        ASSERT_NE(Found, nullptr);
        // Comparing as std::string makes letter case count, which the == of FString ignores:
        // daisyInstances and DaisyInstances would be equal there.
        EXPECT_EQ(std::string(*Found->GetName()), Case.SubobjectName);
        EXPECT_EQ(Found->GetOuter(), Actor);
        EXPECT_EQ(Found->GetClass(), FComponent::StaticClass());
        EXPECT_TRUE(Found->HasAnyFlags(RF_DefaultSubObject));
        EXPECT_FALSE(Found->HasAnyFlags(RF_Transient));
        ASSERT_NE(Found->GetStaticMesh(), nullptr);
        EXPECT_EQ(std::string(*Found->GetStaticMesh()->GetPathName()), Case.Mesh);
        EXPECT_EQ(Found->InstanceStartCullDistance, Case.StartCull);
        EXPECT_EQ(Found->InstanceEndCullDistance, Case.EndCull);
        EXPECT_EQ(Found->CastShadow, Case.bCastShadow);
        EXPECT_FALSE(Found->bSelectable);
        EXPECT_TRUE(Found->bDisableCollision);
        // The components are not attached to each other, not even to the root.
        EXPECT_EQ(Found->GetAttachParent(), nullptr);
    }
    EXPECT_EQ(Actor->GetRootComponent(), Component(Actor, TEXT("grassBlades")));
    // The quad blades are active until a shape is set.
    EXPECT_EQ(Component(Actor, TEXT("activeGrassBladesInstances")), Component(Actor, TEXT("grassBlades")));
    EXPECT_EQ(Actor->patchValue, 30);
    EXPECT_EQ(Actor->traceLength, 0);
    EXPECT_FALSE(Actor->experimentalLOD);
    EXPECT_EQ(ReflectedObject<UMaterialInstanceDynamic>(Actor, TEXT("dynMaterial")), nullptr);
    EXPECT_EQ(Actor->GetWorld(), nullptr);
}

TEST_F(GrassActor, TakesCullDistancesAndMeshesFromTheConfigFile)
{
    // The file has to be in place before Boot. It mixes distances with paths of several kinds: one
    // that names no asset, one in the exported form with a class prefix, one that names a
    // material, and an empty one.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\n"
                               "detailedGrassCullDistance=500\n"
                               "lodCullDistanceFar=9000\n"
                               "quadMeshLocation=/Game/Collections/Nothing.Nothing\n"
                               "triangleMeshLocation=StaticMesh'/Game/Collections/GrassTriangle.GrassTriangle'\n"
                               "violaMeshLocation=Material'/Game/Collections/ViolaMat.ViolaMat'\n"
                               "daisyMeshLocation=\n");
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    // One setting feeds two distances: 500 ends the blades and also starts the billboards, so the
    // handover between them stays closed when the value changes.
    EXPECT_EQ(Component(Actor, TEXT("grassBlades"))->InstanceEndCullDistance, 500);
    EXPECT_EQ(Component(Actor, TEXT("billboardTurfInstances"))->InstanceStartCullDistance, 500);
    EXPECT_EQ(Component(Actor, TEXT("billboardTurfInstances"))->InstanceEndCullDistance, 9000);

    // A path that names no asset, or names something other than a mesh, leaves only that component without a mesh;
    // the exported-reference form is found through the soft path.
    EXPECT_EQ(Component(Actor, TEXT("grassBlades"))->GetStaticMesh(), nullptr);
    EXPECT_EQ(Component(Actor, TEXT("violaInstances"))->GetStaticMesh(), nullptr);
    EXPECT_EQ(Component(Actor, TEXT("daisyInstances"))->GetStaticMesh(), nullptr);
    ASSERT_NE(Component(Actor, TEXT("triangleGrassBlades"))->GetStaticMesh(), nullptr);
    EXPECT_EQ(Component(Actor, TEXT("triangleGrassBlades"))->GetStaticMesh()->GetName(), TEXT("GrassTriangle"));
    // The meshes that the file does not mention keep their default paths; a bad path for one
    // component does not stop the others from loading.
    EXPECT_NE(Component(Actor, TEXT("triangleQuadGrassBlades"))->GetStaticMesh(), nullptr);
    EXPECT_NE(Component(Actor, TEXT("billboardTurfInstances"))->GetStaticMesh(), nullptr);
    EXPECT_NE(Component(Actor, TEXT("debugCubes"))->GetStaticMesh(), nullptr);
}

TEST_F(GrassActor, TheShapeChoosesTheActiveBladeComponent)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    struct FCase
    {
        ETLGrassShape Shape;
        const TCHAR* Expected;
    };
    // Shapes can also arrive as raw numbers: 3 chooses the triangle quad and 200 the triangle.
    // Quad comes last on purpose of order: it is active from the start, so tested first it would
    // pass even if the setter did nothing.
    const FCase Cases[] = {
        {ETLGrassShape::TriangleQuad, TEXT("triangleQuadGrassBlades")},
        {static_cast<ETLGrassShape>(3), TEXT("triangleQuadGrassBlades")},
        {ETLGrassShape::Triangle, TEXT("triangleGrassBlades")},
        {static_cast<ETLGrassShape>(200), TEXT("triangleGrassBlades")},
        {ETLGrassShape::Quad, TEXT("grassBlades")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Shape));
        Actor->SetActiveGrassShape(Case.Shape);
        EXPECT_EQ(Component(Actor, TEXT("activeGrassBladesInstances")), Component(Actor, Case.Expected));
    }
}

TEST_F(GrassActor, MaterialsGoIntoElementZeroOfTheirComponents)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    UMaterialInstanceDynamic* Grass = NewMaterial(TEXT("Grass"));
    UMaterialInstanceDynamic* Debug = NewMaterial(TEXT("Debug"));
    UMaterialInstanceDynamic* Billboard = NewMaterial(TEXT("Billboard"));
    UMaterialInstanceDynamic* Daisy = NewMaterial(TEXT("Daisy"));
    UMaterialInstanceDynamic* Viola = NewMaterial(TEXT("Viola"));
    // The grass material goes to all three blade components and not just the active one, so
    // changing the shape later does not leave the blades without it.
    Actor->SetGrassMaterials(Grass, Debug, Billboard);
    Actor->SetFlowerMaterials(Daisy, Viola);

    struct FCase
    {
        const TCHAR* Member;
        UMaterialInterface* Material;
    };
    const FCase Cases[] = {
        {TEXT("grassBlades"), Grass},
        {TEXT("triangleGrassBlades"), Grass},
        {TEXT("triangleQuadGrassBlades"), Grass},
        {TEXT("debugCubes"), Debug},
        {TEXT("billboardTurfInstances"), Billboard},
        {TEXT("daisyInstances"), Daisy},
        {TEXT("violaInstances"), Viola},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString(Case.Member));
        EXPECT_EQ(Component(Actor, Case.Member)->GetMaterial(0), Case.Material);
        // Setting element 0 must not add further material slots.
        EXPECT_EQ(Component(Actor, Case.Member)->GetNumMaterials(), 1);
    }
    // The actor also keeps the materials in members of its own, from which SetTextureSize later
    // takes them.
    EXPECT_EQ(ReflectedObject<UMaterialInstanceDynamic>(Actor, TEXT("dynMaterial")), Grass);
    EXPECT_EQ(ReflectedObject<UMaterialInstanceDynamic>(Actor, TEXT("dynDebugMaterial")), Debug);
    EXPECT_EQ(ReflectedObject<UMaterialInstanceDynamic>(Actor, TEXT("bbMat")), Billboard);
}

TEST_F(GrassActor, TheTextureSizeReachesBothMaterialsAndOnlyTheActiveBladeComponent)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    UMaterialInstanceDynamic* Grass = NewMaterial(TEXT("Grass"));
    UMaterialInstanceDynamic* Debug = NewMaterial(TEXT("Debug"));
    // A null billboard material is accepted; this test does not need one.
    Actor->SetGrassMaterials(Grass, Debug, nullptr);
    Actor->SetActiveGrassShape(ETLGrassShape::Triangle);
    UMaterialInstanceDynamic* Other = NewMaterial(TEXT("Other"));
    // A different material is put over the ones just set. Whatever SetTextureSize assigns again
    // then stands out, and what it leaves alone still shows Other.
    for (const TCHAR* Member : {TEXT("grassBlades"), TEXT("triangleGrassBlades"), TEXT("debugCubes")})
    {
        Component(Actor, Member)->SetMaterial(0, Other);
    }

    // Width and height differ, so swapped arguments would be noticed.
    Actor->SetTextureSize(4000, 2000);

    for (UMaterialInstanceDynamic* Material : {Grass, Debug})
    {
        SCOPED_TRACE(*Material->GetName());
        float Width = 0.f;
        float Height = 0.f;
        EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("textureWidth"), Width));
        EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("textureHeight"), Height));
        EXPECT_EQ(Width, 4000.f);
        EXPECT_EQ(Height, 2000.f);
    }
    // The active triangle blades and the debug cubes get their own materials back, while the
    // inactive quad blades keep Other.
    EXPECT_EQ(Component(Actor, TEXT("triangleGrassBlades"))->GetMaterial(0), Grass);
    EXPECT_EQ(Component(Actor, TEXT("debugCubes"))->GetMaterial(0), Debug);
    EXPECT_EQ(Component(Actor, TEXT("grassBlades"))->GetMaterial(0), Other);
}

TEST_F(GrassActor, TheTextureSizeSkipsMissingMaterials)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    // Neither material has been set yet. The call must get through and leave the components
    // without a material.
    Actor->SetTextureSize(300, 300);
    EXPECT_EQ(Component(Actor, TEXT("grassBlades"))->GetMaterial(0), nullptr);
    EXPECT_EQ(Component(Actor, TEXT("debugCubes"))->GetMaterial(0), nullptr);

    UMaterialInstanceDynamic* Debug = NewMaterial(TEXT("Debug"));
    // Only the debug material is present now, which shows that a missing grass material does not
    // keep the size from reaching the other one.
    Actor->SetGrassMaterials(nullptr, Debug, nullptr);
    Actor->SetTextureSize(300, 100);
    float Height = 0.f;
    EXPECT_TRUE(Debug->GetScalarParameterValue(TEXT("textureHeight"), Height));
    EXPECT_EQ(Height, 100.f);
    EXPECT_EQ(Component(Actor, TEXT("grassBlades"))->GetMaterial(0), nullptr);
}

TEST_F(GrassActor, ClearingRemovesEveryInstanceWhetherOrNotItIsInTheRenderTree)
{
    Boot();
    AGrassBlade* Actor = LooseActor<AGrassBlade>();
    FComponent* Billboards = Component(Actor, TEXT("billboardTurfInstances"));
    // No shape has been set, so this is the quad blade component.
    FComponent* Blades = Component(Actor, TEXT("activeGrassBladesInstances"));
    FComponent* Daisies = Component(Actor, TEXT("daisyInstances"));
    Billboards->AddInstance(FTransform(FVector(10, 20, 0)));
    for (int32 I = 0; I < 20; ++I)
    {
        Blades->AddInstance(FTransform(FVector(I, 0, 0)));
    }
    // Built at once and not in the background, and forced, so the render counts are settled when
    // they are read below.
    Billboards->BuildTreeIfOutdated(false, true);
    Blades->BuildTreeIfOutdated(false, true);
    // Added after the builds and never built themselves, so the daisies exist as instances but are
    // not yet in a render tree.
    Daisies->AddInstance(FTransform(FVector(5, 5, 0)));
    Daisies->AddInstance(FTransform(FVector(6, 5, 0)));
    // These three checks make sure that both states are really there before clearing; otherwise
    // the test could pass without covering the unbuilt one.
    ASSERT_EQ(Billboards->GetNumRenderInstances(), 1);
    ASSERT_EQ(Blades->GetNumRenderInstances(), 20);
    ASSERT_EQ(Daisies->GetNumRenderInstances(), 0);

    Actor->ClearAllInstances();

    // Goes through the components the actor owns and not just the three filled above, so the
    // untouched ones are shown to be empty as well.
    TArray<FComponent*> All;
    Actor->GetComponents(All);
    for (FComponent* Each : All)
    {
        SCOPED_TRACE(*Each->GetName());
        EXPECT_EQ(Each->GetInstanceCount(), 0);
        EXPECT_EQ(Each->GetNumRenderInstances(), 0);
    }
}
