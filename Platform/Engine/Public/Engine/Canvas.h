// Engine layer: UCanvas, drawing onto a render target, and FCanvasUVTri, a triangle it draws.
// [x] FCanvasUVTri (positions, texture coordinates and colours of three vertices, all zero in a new one),
//     K2_DrawMaterialTriangle: each triangle filled with the material's display colour (opaque, pixel centres
//     inside the triangle, shared edges filled once); the drawing surface (a render target); every call recorded
// [ ] texture lookups and vertex colours (recorded, not drawn), blending, text, lines, boxes, tiles, clipping
//     regions, the canvas's own size and origin, its Blueprint functions
//
// Canvas coordinates are pixels of the surface: X to the right, Y down, pixel (column, row) covering
// [column, column + 1) x [row, row + 1).
#pragma once

#include "UObject/Object.h"

class UMaterialInterface;
class UTextureRenderTarget2D;

struct FCanvasUVTri
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V0_Pos;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V0_UV;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FLinearColor V0_Color;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V1_Pos;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V1_UV;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FLinearColor V1_Color;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V2_Pos;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D V2_UV;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FLinearColor V2_Color;
};

class UCanvas : public UObject
{
    GENERATED_BODY()
public:
    /** Layer, for tests: one K2_DrawMaterialTriangle call as it came. */
    struct FMaterialTriangleCall
    {
        UMaterialInterface* Material = nullptr;
        TArray<FCanvasUVTri> Triangles;
        /** Whether the material, the triangles and the surface were all there. */
        bool bDrawn = false;
    };

    /** Draws the triangles with the material when the material, the list and the drawing surface are all there;
     *  otherwise nothing. */
    void K2_DrawMaterialTriangle(UMaterialInterface* RenderMaterial, TArray<FCanvasUVTri> Triangles);

    /** Layer: the render target the canvas draws into, or null (then it draws nothing). */
    void SetRenderTarget(UTextureRenderTarget2D* InRenderTarget) { RenderTarget = InRenderTarget; }
    UTextureRenderTarget2D* GetRenderTarget() const { return RenderTarget; }
    /** Layer, for tests: every K2_DrawMaterialTriangle call, oldest first. */
    const TArray<FMaterialTriangleCall>& GetMaterialTriangleCalls() const { return MaterialTriangleCalls; }

    /** Keeps the recorded materials. */
    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
    UPROPERTY()
    UTextureRenderTarget2D* RenderTarget = nullptr;
    TArray<FMaterialTriangleCall> MaterialTriangleCalls;
};
