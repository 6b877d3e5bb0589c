// Small geometric tests on points, shared by the plug-in's samplers and scatterers.
#pragma once

#include "CoreMinimal.h"

/** 100 x (X < 0) + 10 x (Y < 0) + (Z < 0), each coordinate cut toward zero first (so -0.5 is not negative). */
TILLORA_API int32 NegativeAxesCode(FVector Point);

/** 0 <= X < Width and 0 <= Y < Height; Z is not looked at, and a NaN coordinate is outside. */
TILLORA_API bool IsInsideRegion(FVector Point, int32 Width, int32 Height);
