/*
 * Draws squares on a canvas with one material, each square showing the full 0 to 1 UV range.
 * DrawMaterialQuads splits each usable quad into two triangles, gathers them all in one array and
 * hands that to the canvas in a single draw call.
 */
#include "CanvasFunctions.h"

#include "Engine/Canvas.h"

namespace
{
FCanvasUVTri MakeTriangle(const FVector2D& Pos0, const FVector2D& UV0, const FVector2D& Pos1, const FVector2D& UV1,
                          const FVector2D& Pos2, const FVector2D& UV2)
{
    FCanvasUVTri Triangle;
    Triangle.V0_Pos = Pos0;
    Triangle.V0_UV = UV0;
    Triangle.V1_Pos = Pos1;
    Triangle.V1_UV = UV1;
    Triangle.V2_Pos = Pos2;
    Triangle.V2_UV = UV2;
    return Triangle;
}

/** The two triangles share the diagonal from the low-x, high-y corner to the high-x, low-y corner. */
void AddQuadTriangles(const FCanvasUVQuad& Quad, TArray<FCanvasUVTri>& Triangles)
{
    // Radius is half the side: centre (10, 20) with radius 5 gives corners from (5, 15) to (15,
    // 25).
    const float X = Quad.Center.X;
    const float Y = Quad.Center.Y;
    const float R = Quad.Radius;
    const FVector2D LowLow(X - R, Y - R);
    const FVector2D LowHigh(X - R, Y + R);
    const FVector2D HighLow(X + R, Y - R);
    const FVector2D HighHigh(X + R, Y + R);
    Triangles.Add(
        MakeTriangle(LowLow, FVector2D(0.f, 0.f), LowHigh, FVector2D(0.f, 1.f), HighLow, FVector2D(1.f, 0.f)));
    // The shared corners repeat the positions and UVs of the first triangle, so the material runs
    // on across the diagonal.
    Triangles.Add(
        MakeTriangle(HighHigh, FVector2D(1.f, 1.f), LowHigh, FVector2D(0.f, 1.f), HighLow, FVector2D(1.f, 0.f)));
}
} // namespace

void UCanvasFunctions::DrawMaterialQuads(UCanvas* Canvas, UMaterialInterface* RenderMaterial,
                                         const TArray<FCanvasUVQuad>& Quads)
{
    if (!Canvas || !RenderMaterial || Quads.Num() == 0)
    {
        return;
    }
    TArray<FCanvasUVTri> Triangles;
    for (const FCanvasUVQuad& Quad : Quads)
    {
        // Written so that a NaN radius is skipped too.
        if (Quad.Radius > 0.f)
        {
            AddQuadTriangles(Quad, Triangles);
        }
    }
    // When every quad was skipped there is nothing to draw, and the canvas is not called.
    if (Triangles.Num() > 0)
    {
        Canvas->K2_DrawMaterialTriangle(RenderMaterial, Triangles);
    }
}
