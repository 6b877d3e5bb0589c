/*
 * Draws material triangles through a UCanvas onto a 4 by 4 render target and compares the pixels
 * as a small text picture. SetUp boots the engine and makes the target, the canvas and two
 * materials whose colours Picture can tell apart. The canvas also records each draw request, and
 * the tests check those records separately from the pixels. Tests that draw several scenes clear
 * the target with UpdateResourceImmediate in between.
 */
#include "EngineTestFixture.h"

#include "Engine/Canvas.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Picture compares pixels with these colours exactly, so the fill has to write a material's colour
// unchanged.
const FLinearColor Grass(0.2f, 0.6f, 0.1f, 1.0f);
const FLinearColor Earth(0.5f, 0.3f, 0.1f, 1.0f);

// Sets positions only; texture coordinates and vertex colours keep their zero defaults, and the
// corner order is left as given.
FCanvasUVTri Triangle(FVector2D A, FVector2D B, FVector2D C)
{
    FCanvasUVTri Tri;
    Tri.V0_Pos = A;
    Tri.V1_Pos = B;
    Tri.V2_Pos = C;
    return Tri;
}
} // namespace

class Canvas : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
        Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
        // Set before the pixels are made, so that they start out black, which Picture shows as
        // '.'.
        Target->ClearColor = FLinearColor::Black;
        Target->InitAutoFormat(4, 4);
        Surface = NewObject<UCanvas>(GetTransientPackage(), TEXT("Surface"));
        Surface->SetRenderTarget(Target);
        GrassMaterial = MakeMaterial(TEXT("M_Grass"), Grass);
        EarthMaterial = MakeMaterial(TEXT("M_Earth"), Earth);
    }

    static UMaterial* MakeMaterial(const TCHAR* Name, const FLinearColor& Colour)
    {
        auto* Material = NewObject<UMaterial>(GetTransientPackage(), Name);
        Material->DisplayColor = Colour;
        return Material;
    }

    /** One character per pixel, row by row: '.' for the clear colour, 'g' grass, 'e' earth. */
    std::string Picture() const
    {
        std::string Text;
        for (int32 Y = 0; Y < Target->GetPixelsSizeY(); ++Y)
        {
            for (int32 X = 0; X < Target->GetPixelsSizeX(); ++X)
            {
                const FLinearColor Pixel = Target->GetPixel(X, Y);
                // Any other colour, a blend for instance, becomes '?' and fails every expected
                // picture.
                Text += Pixel == Grass ? 'g' : (Pixel == Earth ? 'e' : (Pixel == FLinearColor::Black ? '.' : '?'));
            }
            Text += '\n';
        }
        return Text;
    }

    UTextureRenderTarget2D* Target = nullptr;
    UCanvas* Surface = nullptr;
    UMaterial* GrassMaterial = nullptr;
    UMaterial* EarthMaterial = nullptr;
};

TEST_F(Canvas, ANewTriangleIsAllZero)
{
    const FCanvasUVTri Tri;
    for (const FLinearColor& Colour : {Tri.V0_Color, Tri.V1_Color, Tri.V2_Color})
    {
        EXPECT_EQ(Colour, FLinearColor(0, 0, 0, 0));
    }
    for (const FVector2D& Value : {Tri.V0_Pos, Tri.V1_Pos, Tri.V2_Pos, Tri.V0_UV, Tri.V1_UV, Tri.V2_UV})
    {
        EXPECT_EQ(Value, FVector2D(0, 0));
    }
}

TEST_F(Canvas, TrianglesAreRecordedAndFilledWithTheMaterialsColour)
{
    // A quad from (1, 1) to (3, 3) as two triangles, drawn through a dynamic instance of the grass material.
    FCanvasUVTri First = Triangle({1, 1}, {1, 3}, {3, 1});
    // One coordinate differs from zero, so the check of the recorded call can tell whether texture
    // coordinates were kept.
    First.V1_UV = FVector2D(0, 1);
    const FCanvasUVTri Second = Triangle({3, 3}, {1, 3}, {3, 1});
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(GrassMaterial, Surface);
    Surface->K2_DrawMaterialTriangle(Instance, {First, Second});

    // A pixel is filled when its centre is inside. The centres 1.5 and 2.5 lie between 1 and 3,
    // which gives a block of 2 by 2.
    EXPECT_EQ(Picture(), "....\n"
                         ".gg.\n"
                         ".gg.\n"
                         "....\n");
    ASSERT_EQ(Surface->GetMaterialTriangleCalls().Num(), 1);
    const UCanvas::FMaterialTriangleCall& Call = Surface->GetMaterialTriangleCalls()[0];
    // The record holds the instance that was passed in, not the grass material behind it.
    EXPECT_EQ(Call.Material, Instance);
    EXPECT_TRUE(Call.bDrawn);
    ASSERT_EQ(Call.Triangles.Num(), 2);
    EXPECT_EQ(Call.Triangles[0].V2_Pos, FVector2D(3, 1));
    EXPECT_EQ(Call.Triangles[0].V1_UV, FVector2D(0, 1));
    EXPECT_EQ(Call.Triangles[1].V0_Pos, FVector2D(3, 3));
}

TEST_F(Canvas, NothingIsDrawnWithoutMaterialTrianglesOrSurface)
{
    // Covers the whole target, so a draw that wrongly goes through cannot stay unseen.
    const TArray<FCanvasUVTri> Full = {Triangle({0, 0}, {4, 0}, {0, 4}), Triangle({4, 0}, {4, 4}, {0, 4})};
    struct FCase
    {
        const char* What;
        UMaterialInterface* Material;
        TArray<FCanvasUVTri> Triangles;
        UTextureRenderTarget2D* Surface;
    };
    const FCase Cases[] = {
        {"no material", nullptr, Full, Target},
        {"no triangles", GrassMaterial, {}, Target},
        {"no surface", GrassMaterial, Full, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        Surface->SetRenderTarget(Case.Surface);
        Surface->K2_DrawMaterialTriangle(Case.Material, Case.Triangles);
        EXPECT_EQ(Picture(), "....\n....\n....\n....\n") << Case.What;
        // A call that draws nothing is still recorded with its triangles, and only bDrawn tells
        // the difference.
        EXPECT_FALSE(Surface->GetMaterialTriangleCalls().Last().bDrawn) << Case.What;
        EXPECT_EQ(Surface->GetMaterialTriangleCalls().Last().Triangles.Num(), Case.Triangles.Num()) << Case.What;
    }
    EXPECT_EQ(Surface->GetMaterialTriangleCalls().Num(), 3);
}

TEST_F(Canvas, TrianglesSharingAnEdgeFillEachPixelOnce)
{
    // The diagonal runs through pixel centres: each belongs to exactly one triangle, whatever the drawing order.
    const FCanvasUVTri Upper = Triangle({0, 0}, {4, 0}, {0, 4});
    const FCanvasUVTri Lower = Triangle({4, 0}, {0, 4}, {4, 4});
    // The shared edge is x + y = 4. Pixel 3 of the first row has its centre at (3.5, 0.5), right
    // on that edge, and goes to Lower.
    const std::string Expected = "ggge\n"
                                 "ggee\n"
                                 "geee\n"
                                 "eeee\n";
    Surface->K2_DrawMaterialTriangle(GrassMaterial, {Upper});
    Surface->K2_DrawMaterialTriangle(EarthMaterial, {Lower});
    EXPECT_EQ(Picture(), Expected);

    // Clears the target to draw in the opposite order. Lower alone already owns the diagonal, and
    // Upper drawn afterwards must not overwrite it.
    Target->UpdateResourceImmediate();
    Surface->K2_DrawMaterialTriangle(EarthMaterial, {Lower});
    EXPECT_EQ(Picture(), "...e\n..ee\n.eee\neeee\n");
    Surface->K2_DrawMaterialTriangle(GrassMaterial, {Upper});
    EXPECT_EQ(Picture(), Expected);
}

TEST_F(Canvas, DegenerateAndFarTrianglesFillNothingButTheirVisiblePart)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // 1e30 fits a float, whose limit is about 3.4e38, but the product of two such values does not,
    // so edge tests calculated in float would overflow.
    const float Huge = 1e30f;
    struct FCase
    {
        const char* What;
        FCanvasUVTri Tri;
        const char* Expected;
    };
    // In the last case the slanted edge is x + y = 6. Pixel (2, 2) has a centre sum of 5 and is
    // filled, while (3, 2) and (2, 3) lie on the edge with 6 and stay empty.
    const FCase Cases[] = {
        {"a line", Triangle({0, 0}, {2, 2}, {4, 4}), "....\n....\n....\n....\n"},
        {"a NaN corner", Triangle({0, 0}, {NaN, 4}, {4, 0}), "....\n....\n....\n....\n"},
        {"off the surface", Triangle({-9, -9}, {-5, -9}, {-9, -5}), "....\n....\n....\n....\n"},
        {"larger than the surface", Triangle({-Huge, -Huge}, {3 * Huge, -Huge}, {-Huge, 3 * Huge}),
         "gggg\ngggg\ngggg\ngggg\n"},
        {"clockwise, half off", Triangle({2, 0}, {2, 4}, {6, 0}), "..gg\n..gg\n..g.\n....\n"},
    };
    for (const FCase& Case : Cases)
    {
        Target->UpdateResourceImmediate();
        Surface->K2_DrawMaterialTriangle(GrassMaterial, {Case.Tri});
        EXPECT_EQ(Picture(), Case.Expected) << Case.What;
    }
}

TEST_F(Canvas, ASurfaceSizedLaterGetsItsPixelsWhenDrawnOn)
{
    auto* Later = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Later"));
    // Only the size is set and InitAutoFormat is not called, so drawing has to create the pixels.
    Later->SizeX = 2;
    Later->SizeY = 1;
    Surface->SetRenderTarget(Later);
    Surface->K2_DrawMaterialTriangle(GrassMaterial, {Triangle({1, 0}, {3, 0}, {1, 2})});
    ASSERT_EQ(Later->GetPixelsSizeX(), 2);
    // The triangle starts at x = 1, so the first pixel, centred at 0.5, shows that new pixels
    // begin with the clear colour.
    EXPECT_EQ(Later->GetPixel(0, 0), Later->ClearColor);
    EXPECT_EQ(Later->GetPixel(1, 0), Grass);
}

TEST_F(Canvas, TheCanvasKeepsItsSurfaceAndTheMaterialsItDrewWith)
{
    // The canvas is the only object rooted here, so the others survive only if they can be reached
    // from it.
    Surface->AddToRoot();
    Surface->K2_DrawMaterialTriangle(UMaterialInstanceDynamic::Create(EarthMaterial, nullptr, TEXT("EarthInstance")),
                                     {Triangle({0, 0}, {1, 0}, {0, 1})});
    CollectGarbage();
    // Target is held as the surface, EarthInstance through the recorded call, and M_Earth as the
    // parent of that instance.
    for (const TCHAR* Name : {TEXT("Target"), TEXT("EarthInstance"), TEXT("M_Earth")})
    {
        EXPECT_NE(FindObject<UObject>(GetTransientPackage(), Name), nullptr) << Name;
    }
    // Nothing was drawn with grass, and the fixture's plain pointer does not keep it alive.
    // GrassMaterial must not be used after the collection.
    EXPECT_EQ(FindObject<UObject>(GetTransientPackage(), TEXT("M_Grass")), nullptr);
    Surface->RemoveFromRoot();
}
