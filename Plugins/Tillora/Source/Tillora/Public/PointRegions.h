// The axes code of a point, shared by the plug-in's scatterers; the generator's region test is
// UGrassRendering::IsInsideRegion.
#pragma once

#include "CoreMinimal.h"

/** 100 x (X < 0) + 10 x (Y < 0) + (Z < 0), each coordinate cut toward zero first (so -0.5 is not negative). */
TILLORA_API int32 NegativeAxesCode(FVector Point);
