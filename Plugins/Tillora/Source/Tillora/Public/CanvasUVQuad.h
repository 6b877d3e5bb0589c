#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** An axis-aligned square on a canvas, drawn with the whole texture over it. */
USTRUCT(BlueprintType)
struct FCanvasUVQuad
{
    GENERATED_BODY()

    FCanvasUVQuad() : Center(0.f, 0.f), Radius(0.f) {}

    /** Canvas coordinates. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D Center;

    /** Half the side, in canvas units; a square with a radius of 0 or less is not drawn. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float Radius;
};
