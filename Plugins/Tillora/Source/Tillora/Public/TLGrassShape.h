#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The blade mesh that a generator's turfs use. */
UENUM(BlueprintType)
enum class ETLGrassShape : uint8
{
    Quad,
    Triangle,
    TriangleQuad
};
