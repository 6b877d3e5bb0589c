#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** A list of points, not shown to the reflection system. */
USTRUCT()
struct F2DVectorArray
{
    GENERATED_BODY()

    TArray<FVector> Vectors;
};
