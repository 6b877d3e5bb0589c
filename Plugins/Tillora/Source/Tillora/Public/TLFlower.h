#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The flower a scatter places; Mixed picks one of the two per scatter. */
UENUM(BlueprintType)
enum class ETLFlower : uint8
{
    Daisy,
    Viola,
    Mixed
};
