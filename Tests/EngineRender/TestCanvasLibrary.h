// A function library that draws through the canvas the way a module's Blueprint function does.
#pragma once

#include "Engine/Canvas.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UMaterialInterface;

UCLASS()
class UTestCanvasLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()
public:
    UFUNCTION(BlueprintCallable)
    static void DrawTriangles(UCanvas* Canvas, UMaterialInterface* RenderMaterial,
                              const TArray<FCanvasUVTri>& Triangles);
};
