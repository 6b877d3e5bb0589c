// Engine layer: UTexture, the base of textures, and the platform data of a texture.
// [x] UTexture (abstract), FTexturePlatformData (SizeX, SizeY, NumSlices, PixelFormat)
// [ ] mips, texture sources, compression, LOD groups, streaming, resources
#pragma once

#include "PixelFormat.h"
#include "UObject/Object.h"

/** The size and format of a texture as the platform stores it; a new one is 0 by 0 with no slices. */
struct FTexturePlatformData
{
    int32 SizeX = 0;
    int32 SizeY = 0;
    int32 NumSlices = 0;
    EPixelFormat PixelFormat = PF_Unknown;
};

class UTexture : public UObject
{
    GENERATED_BODY()
};
