// Engine layer: the pixel formats of textures.
// [x] EPixelFormat: PF_Unknown, PF_B8G8R8A8, PF_G8, PF_FloatRGBA, PF_R8G8B8A8
// [ ] the other formats, GPixelFormats (block sizes and bytes per pixel)
#pragma once

#include "CoreTypes.h"

enum EPixelFormat : uint8
{
    PF_Unknown = 0,
    PF_B8G8R8A8 = 2,
    PF_G8 = 3,
    PF_FloatRGBA = 10,
    PF_R8G8B8A8 = 37,
};
