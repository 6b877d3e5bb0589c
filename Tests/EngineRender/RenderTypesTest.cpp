/*
 * Checks that reflection knows the engine's render classes under their script paths, and that a
 * call made by reflection reaches the canvas. The first test compares the results of path lookups
 * with what StaticClass and StaticStruct return, then lists the triangle struct's members. The
 * second sends a parameter block through ProcessEvent to UTestCanvasLibrary, whose thunk calls the
 * canvas, and reads the outcome from the canvas's call record and the target's pixels.
 */
#include "EngineTestFixture.h"
#include "TestCanvasLibrary.h"

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

class RenderTypes : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
    }
};

TEST_F(RenderTypes, AreKnownByTheirEngineNamesAndBases)
{
    struct FCase
    {
        const TCHAR* Path;
        UClass* Class;
        UClass* Base;
        bool bAbstract;
    };
    const FCase Cases[] = {
        {TEXT("/Script/Engine.MaterialInterface"), UMaterialInterface::StaticClass(), UObject::StaticClass(), true},
        {TEXT("/Script/Engine.Material"), UMaterial::StaticClass(), UMaterialInterface::StaticClass(), false},
        {TEXT("/Script/Engine.MaterialInstance"), UMaterialInstance::StaticClass(), UMaterialInterface::StaticClass(),
         true},
        {TEXT("/Script/Engine.MaterialInstanceDynamic"), UMaterialInstanceDynamic::StaticClass(),
         UMaterialInstance::StaticClass(), false},
        {TEXT("/Script/Engine.StaticMesh"), UStaticMesh::StaticClass(), UObject::StaticClass(), false},
        {TEXT("/Script/Engine.Texture"), UTexture::StaticClass(), UObject::StaticClass(), true},
        {TEXT("/Script/Engine.Texture2D"), UTexture2D::StaticClass(), UTexture::StaticClass(), false},
        {TEXT("/Script/Engine.TextureRenderTarget2D"), UTextureRenderTarget2D::StaticClass(), UTexture::StaticClass(),
         false},
        {TEXT("/Script/Engine.Canvas"), UCanvas::StaticClass(), UObject::StaticClass(), false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FindObject<UClass>(nullptr, Case.Path), Case.Class) << Case.Path;
        EXPECT_EQ(Case.Class->GetSuperClass(), Case.Base) << Case.Path;
        EXPECT_EQ(Case.Class->HasAnyClassFlags(CLASS_Abstract), Case.bAbstract) << Case.Path;
    }
    UScriptStruct* Tri = FindObject<UScriptStruct>(nullptr, TEXT("/Script/Engine.CanvasUVTri"));
    ASSERT_EQ(Tri, FCanvasUVTri::StaticStruct());
    FString Members;
    for (TFieldIterator<FProperty> It(Tri); It; ++It)
    {
        Members += It->GetName() + TEXT(" ");
    }
    // The order of the members counts as well as their names. The space at the end comes from the
    // loop, which adds one after each name.
    EXPECT_EQ(Members, TEXT("V0_Pos V0_UV V0_Color V1_Pos V1_UV V1_Color V2_Pos V2_UV V2_Color "));
}

TEST_F(RenderTypes, ABlueprintFunctionDrawsThroughTheCanvasByProcessEvent)
{
    auto* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
    Target->InitAutoFormat(2, 2);
    auto* Canvas = NewObject<UCanvas>(GetTransientPackage(), TEXT("Canvas"));
    Canvas->SetRenderTarget(Target);
    auto* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Red"));
    Material->DisplayColor = FLinearColor::Red;

    // V0_Pos keeps its default. With that corner at the origin, the slanted edge is x + y = 4, so
    // the centre of pixel (1, 1), where x + y = 3, lies inside.
    FCanvasUVTri Tri;
    Tri.V1_Pos = FVector2D(4, 0);
    Tri.V2_Pos = FVector2D(0, 4);
    // ProcessEvent reads this block as raw memory, so its members must match FDrawTrianglesParms
    // in type and order. The array is held by value although the function takes it by reference.
    struct
    {
        UCanvas* Canvas;
        UMaterialInterface* RenderMaterial;
        TArray<FCanvasUVTri> Triangles;
    } Parms{Canvas, Material, {Tri}};
    UFunction* Function = UTestCanvasLibrary::StaticClass()->FindFunctionByName(TEXT("DrawTriangles"));
    ASSERT_NE(Function, nullptr);
    UTestCanvasLibrary::StaticClass()->GetDefaultObject()->ProcessEvent(Function, &Parms);

    ASSERT_EQ(Canvas->GetMaterialTriangleCalls().Num(), 1);
    EXPECT_EQ(Canvas->GetMaterialTriangleCalls()[0].Material, Material);
    EXPECT_EQ(Canvas->GetMaterialTriangleCalls()[0].Triangles[0].V2_Pos, FVector2D(0, 4));
    // A new target is cleared to green, so red here can only come from the material's
    // DisplayColor.
    EXPECT_EQ(Target->GetPixel(1, 1), FLinearColor::Red);
}
