// Blueprint drawing functions of the grass plug-in.
#pragma once

#include "CanvasUVQuad.h"
#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/Stack.h"

class UCanvas;
class UMaterialInterface;

UCLASS()
class UCanvasFunctions : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()
public:
    /** Draws each quad with a positive radius as two triangles carrying the whole texture, all in one canvas draw;
     *  draws nothing without a canvas, a material or a quad to draw. */
    UFUNCTION(BlueprintCallable)
    static void DrawMaterialQuads(UCanvas* Canvas, UMaterialInterface* RenderMaterial,
                                  const TArray<FCanvasUVQuad>& Quads);

    DECLARE_FUNCTION(execDrawMaterialQuads);
};
