// Material quads on a canvas: two UV-mapped triangles per quad, all in one draw call.
#include "TilloraTestFixture.h"

#include "CanvasFunctions.h"
#include "Engine/Canvas.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"

#include <limits>

// Gives each test a fresh canvas bound to a 200 by 100 target and a red material. A test can check
// both the recorded triangle calls and the pixels they leave on the target.
class CanvasQuads : public FTilloraTest
{
protected:
    void SetUp() override
    {
        FTilloraTest::SetUp();
        Boot();
        Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
        // The size leaves room around the quads drawn below: (110, 50) and (100, 60) are pixels of
        // the target, so a colour other than red there means unpainted, not out of range.
        Target->InitAutoFormat(200, 100);
        Canvas = NewObject<UCanvas>(GetTransientPackage(), TEXT("Canvas"));
        Canvas->SetRenderTarget(Target);
        Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Red"));
        Material->DisplayColor = FLinearColor::Red;
    }

    // Radius is half the side of the square, not a circle's: centre (100, 50) with radius 10 spans
    // x from 90 to 110 and y from 40 to 60.
    static FCanvasUVQuad Quad(float X, float Y, float Radius)
    {
        FCanvasUVQuad Result;
        Result.Center = FVector2D(X, Y);
        Result.Radius = Radius;
        return Result;
    }

    // Reads the canvas's own record by reference, so each use sees all calls made on this canvas
    // so far in the test.
    const TArray<UCanvas::FMaterialTriangleCall>& Calls() const { return Canvas->GetMaterialTriangleCalls(); }

    UTextureRenderTarget2D* Target = nullptr;
    UCanvas* Canvas = nullptr;
    UMaterial* Material = nullptr;
};

namespace
{
// Compares exactly, which works because the expected corners are whole numbers and the UVs are 0
// or 1. Vertex colours must be zero in all four channels, alpha included.
void ExpectTriangle(const FCanvasUVTri& Triangle, FVector2D P0, FVector2D UV0, FVector2D P1, FVector2D UV1,
                    FVector2D P2, FVector2D UV2)
{
    EXPECT_EQ(Triangle.V0_Pos, P0);
    EXPECT_EQ(Triangle.V0_UV, UV0);
    EXPECT_EQ(Triangle.V1_Pos, P1);
    EXPECT_EQ(Triangle.V1_UV, UV1);
    EXPECT_EQ(Triangle.V2_Pos, P2);
    EXPECT_EQ(Triangle.V2_UV, UV2);
    const FLinearColor Zero(0.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(Triangle.V0_Color, Zero);
    EXPECT_EQ(Triangle.V1_Color, Zero);
    EXPECT_EQ(Triangle.V2_Color, Zero);
}
} // namespace

TEST_F(CanvasQuads, OneQuadIsTwoTrianglesCarryingTheWholeTexture)
{
    UCanvasFunctions::DrawMaterialQuads(Canvas, Material, {Quad(100, 50, 10)});

    ASSERT_EQ(Calls().Num(), 1);
    EXPECT_EQ(Calls()[0].Material, Material);
    EXPECT_TRUE(Calls()[0].bDrawn);
    const TArray<FCanvasUVTri>& Triangles = Calls()[0].Triangles;
    ASSERT_EQ(Triangles.Num(), 2);
    // The two triangles share the diagonal from (90, 60) to (110, 40), and V0 is the corner
    // opposite it. UVs follow the position in the square, so (110, 40) is the right end of the top
    // edge and maps to (1, 0).
    ExpectTriangle(Triangles[0], {90, 40}, {0, 0}, {90, 60}, {0, 1}, {110, 40}, {1, 0});
    ExpectTriangle(Triangles[1], {110, 60}, {1, 1}, {90, 60}, {0, 1}, {110, 40}, {1, 0});

    // The square is filled, and nothing outside it.
    EXPECT_EQ(Target->GetPixel(90, 40), FLinearColor::Red);
    // The last filled pixel is (109, 59): the right and bottom edges at 110 and 60 are exclusive,
    // so a quad of radius 10 fills 20 by 20 pixels.
    EXPECT_EQ(Target->GetPixel(109, 59), FLinearColor::Red);
    EXPECT_EQ(Target->GetPixel(100, 50), FLinearColor::Red);
    EXPECT_NE(Target->GetPixel(110, 50), FLinearColor::Red);
    EXPECT_NE(Target->GetPixel(100, 60), FLinearColor::Red);
}

TEST_F(CanvasQuads, QuadsWithoutAPositiveRadiusAreSkippedInOneDrawCall)
{
    UCanvasFunctions::DrawMaterialQuads(Canvas, Material, {Quad(20, 20, 5), Quad(60, 60, -1), Quad(150, 30, 2)});

    ASSERT_EQ(Calls().Num(), 1);
    const TArray<FCanvasUVTri>& Triangles = Calls()[0].Triangles;
    // Two of the three quads remain, at two triangles each. The skipped one leaves no gap:
    // Triangles[2] already belongs to the third quad and starts at (150 - 2, 30 - 2).
    ASSERT_EQ(Triangles.Num(), 4);
    EXPECT_EQ(Triangles[0].V0_Pos, FVector2D(15, 15));
    EXPECT_EQ(Triangles[1].V0_Pos, FVector2D(25, 25));
    EXPECT_EQ(Triangles[2].V0_Pos, FVector2D(148, 28));
    EXPECT_EQ(Triangles[3].V0_Pos, FVector2D(152, 32));
}

TEST_F(CanvasQuads, NothingToDrawMakesNoDrawCall)
{
    // Every ordered comparison with NaN is false, so a test for Radius <= 0 would let it through;
    // only a test for Radius > 0 rejects it.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        const char* Name;
        UCanvas* Canvas;
        UMaterialInterface* Material;
        TArray<FCanvasUVQuad> Quads;
    };
    const FCase Cases[] = {
        {"no quads", Canvas, Material, {}},
        {"no canvas", nullptr, Material, {Quad(10, 10, 5)}},
        {"no material", Canvas, nullptr, {Quad(10, 10, 5)}},
        {"only radii of zero, below zero or NaN",
         Canvas,
         Material,
         {Quad(10, 10, 0), Quad(20, 20, -3), Quad(5, 5, NaN)}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UCanvasFunctions::DrawMaterialQuads(Case.Canvas, Case.Material, Case.Quads);
        // The count runs over all cases so far, since they share the fixture's canvas. In the case
        // without a canvas it still reads that one, which must stay untouched.
        EXPECT_EQ(Calls().Num(), 0);
    }
}

TEST_F(CanvasQuads, ABlueprintCallReachesTheFunctionThroughItsThunk)
{
    UFunction* Function = UCanvasFunctions::StaticClass()->FindFunctionByName(TEXT("DrawMaterialQuads"));
    ASSERT_NE(Function, nullptr);
    TArray<uint8> Parms;
    // ProcessEvent takes its arguments as one raw block laid out by the function's properties, so
    // the block has ParmsSize bytes and each argument is written at its property's offset.
    Parms.SetNumZeroed(Function->ParmsSize);
    auto Param = [&](const TCHAR* Name) { return Function->FindPropertyByName(FName(Name)); };
    *Param(TEXT("Canvas"))->ContainerPtrToValuePtr<UCanvas*>(Parms.GetData()) = Canvas;
    *Param(TEXT("RenderMaterial"))->ContainerPtrToValuePtr<UMaterialInterface*>(Parms.GetData()) = Material;
    FProperty* QuadsParam = Param(TEXT("Quads"));
    auto* Quads = QuadsParam->ContainerPtrToValuePtr<TArray<FCanvasUVQuad>>(Parms.GetData());
    // The block is only bytes, so the array is constructed in place before it is used as an
    // argument.
    new (Quads) TArray<FCanvasUVQuad>({Quad(30, 30, 4)});

    UCanvasFunctions::StaticClass()->GetDefaultObject()->ProcessEvent(Function, Parms.GetData());
    // Parms frees its bytes without knowing of the array inside, so the array's own storage has to
    // be released by hand, and only after the call has read it.
    Quads->~TArray<FCanvasUVQuad>();

    ASSERT_EQ(Calls().Num(), 1);
    EXPECT_EQ(Calls()[0].Material, Material);
    ASSERT_EQ(Calls()[0].Triangles.Num(), 2);
    EXPECT_EQ(Calls()[0].Triangles[0].V0_Pos, FVector2D(26, 26));
}
