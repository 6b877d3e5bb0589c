/*
 * Fills triangles in the render target's pixels and records each call, drawn or not, in
 * MaterialTriangleCalls. The recorded materials are reported to the garbage collector, since the
 * record goes on pointing to them.
 */
#include "Engine/Canvas.h"

#include "Engine/TextureRenderTarget2D.h"
#include "Materials/MaterialInterface.h"
#include "Render/TriangleFill.h"

#include <utility>

void UCanvas::K2_DrawMaterialTriangle(UMaterialInterface* RenderMaterial, TArray<FCanvasUVTri> Triangles)
{
    const bool bDraw = RenderMaterial && Triangles.Num() > 0 && IsValid(RenderTarget);
    if (bDraw)
    {
        // Passing false keeps what earlier calls drew, unless the target's size has changed; the
        // buffer must have its final size before it is filled.
        RenderTarget->UpdateResourceImmediate(false);
        // One flat colour fills all the triangles; their UVs and vertex colours play no part in
        // the drawing.
        const FLinearColor Colour = RenderMaterial->GetDisplayColor();
        for (const FCanvasUVTri& Triangle : Triangles)
        {
            const FVector2D Corners[3] = {Triangle.V0_Pos, Triangle.V1_Pos, Triangle.V2_Pos};
            fenwold::engine::FillTriangle(RenderTarget->GetPixelsForDrawing(), RenderTarget->GetPixelsSizeX(),
                                          RenderTarget->GetPixelsSizeY(), Corners, Colour);
        }
    }
    FMaterialTriangleCall Call;
    Call.Material = RenderMaterial;
    // The move empties Triangles, so it has to follow the loop.
    Call.Triangles = std::move(Triangles);
    Call.bDrawn = bDraw;
    MaterialTriangleCalls.Add(std::move(Call));
}

void UCanvas::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    for (FMaterialTriangleCall& Call : static_cast<UCanvas*>(InThis)->MaterialTriangleCalls)
    {
        Collector.AddReferencedObject(Call.Material, InThis);
    }
    Super::AddReferencedObjects(InThis, Collector);
}
