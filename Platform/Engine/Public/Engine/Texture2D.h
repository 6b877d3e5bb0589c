// Engine layer: UTexture2D.
// [x] PlatformData, owned by the texture (deleted with it)
// [ ] mips and their pixels, CreateTransient, streaming, GetSizeX / GetSizeY
#pragma once

#include "Engine/Texture.h"

class UTexture2D : public UTexture
{
    GENERATED_BODY()
public:
    UTexture2D() = default;
    ~UTexture2D() override;

    /** Null until someone sets it; the texture deletes it. */
    FTexturePlatformData* PlatformData = nullptr;
};
