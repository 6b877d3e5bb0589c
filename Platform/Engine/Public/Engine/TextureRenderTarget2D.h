// Engine layer: UTextureRenderTarget2D, a texture that canvases draw into, with its pixels in memory.
// [x] SizeX, SizeY, ClearColor (green, as the engine's), InitAutoFormat, UpdateResourceImmediate; the pixels as
//     linear colours, read back one by one, written as an 8-bit RGBA PNG
// [ ] render target formats and gamma (pixels are linear floats; the PNG holds them clamped to [0, 1] without sRGB
//     conversion), mips, the UTextureRenderTarget base, GPU resources
#pragma once

#include "Engine/Texture.h"

#include <vector>

class UTextureRenderTarget2D : public UTexture
{
    GENERATED_BODY()
public:
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    int32 SizeX = 0;
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    int32 SizeY = 0;
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    FLinearColor ClearColor{0.0f, 1.0f, 0.0f, 1.0f};

    /** Sets the size and makes the pixels, all ClearColor. */
    void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);
    /** Makes the pixels follow SizeX and SizeY (a negative size counts as 0); pixels made anew are ClearColor, and
     *  with bClearRenderTarget all of them are. */
    void UpdateResourceImmediate(bool bClearRenderTarget = true);

    /** The pixels as last made: none until InitAutoFormat or UpdateResourceImmediate. */
    int32 GetPixelsSizeX() const { return PixelsSizeX; }
    int32 GetPixelsSizeY() const { return PixelsSizeY; }
    /** The pixel in column X, row Y (row 0 at the top); stops the program outside the pixels. */
    FLinearColor GetPixel(int32 X, int32 Y) const;
    /** Layer, for canvas drawing: the pixels row by row. */
    std::vector<FLinearColor>& GetPixelsForDrawing() { return Pixels; }

    /** Layer: writes the pixels as an 8-bit RGBA PNG; false, with a warning on LogTexture, when the target has no
     *  pixels or the file cannot be written. */
    bool WritePng(const FString& Filename) const;

private:
    std::vector<FLinearColor> Pixels;
    int32 PixelsSizeX = 0;
    int32 PixelsSizeY = 0;
};
