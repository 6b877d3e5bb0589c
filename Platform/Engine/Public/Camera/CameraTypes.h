// Engine layer: the view a camera gives.
// [x] FMinimalViewInfo: location, rotation, field of view, aspect ratio
// [ ] projection modes, post-process settings, off-centre projection
#pragma once

#include "CoreMinimal.h"

struct FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    /** Horizontal field of view, in degrees. */
    float FOV = 90.f;
    /** Width over height. */
    float AspectRatio = 1.33333333f;
};
