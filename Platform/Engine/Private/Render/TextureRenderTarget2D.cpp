/*
 * Keeps an image in memory as float colours and can clear, resize, read and save it as a PNG.
 * SizeX and SizeY are the requested size, PixelsSizeX and PixelsSizeY the size the buffer has.
 * UpdateResourceImmediate brings the buffer to the requested size; reading and saving go by the
 * buffer.
 */
#include "Engine/TextureRenderTarget2D.h"

#include "Misc/FileWrite.h"

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

namespace
{
unsigned char ToByte(float Channel)
{
    // NaN becomes 0.
    const float Unit = Channel > 0.0f ? std::min(Channel, 1.0f) : 0.0f;
    // Halves round up here: 0.5 gives 127.5 and then 128. The value is scaled linearly, with no
    // gamma curve.
    return static_cast<unsigned char>(std::lround(Unit * 255.0f));
}

std::vector<unsigned char> ToRgba8(const std::vector<FLinearColor>& Pixels)
{
    std::vector<unsigned char> Bytes;
    Bytes.reserve(Pixels.size() * 4);
    for (const FLinearColor& Pixel : Pixels)
    {
        // Four bytes in this order are what LCT_RGBA with 8 bits expects.
        Bytes.insert(Bytes.end(), {ToByte(Pixel.R), ToByte(Pixel.G), ToByte(Pixel.B), ToByte(Pixel.A)});
    }
    return Bytes;
}
} // namespace

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
    // Limiting before the cast keeps a huge unsigned size from turning negative.
    SizeX = static_cast<int32>(std::min<uint32>(InSizeX, MAX_int32));
    SizeY = static_cast<int32>(std::min<uint32>(InSizeY, MAX_int32));
    UpdateResourceImmediate(true);
}

void UTextureRenderTarget2D::UpdateResourceImmediate(bool bClearRenderTarget)
{
    // A negative size counts as 0 and gives an empty buffer.
    const int32 NewSizeX = std::max(SizeX, 0);
    const int32 NewSizeY = std::max(SizeY, 0);
    if (NewSizeX != PixelsSizeX || NewSizeY != PixelsSizeY)
    {
        PixelsSizeX = NewSizeX;
        PixelsSizeY = NewSizeY;
        // A resize discards the old image and fills with ClearColor whatever the flag says. The
        // casts come before the product because 65536 x 65536 does not fit in an int32.
        Pixels.assign(static_cast<size_t>(PixelsSizeX) * static_cast<size_t>(PixelsSizeY), ClearColor);
    }
    else if (bClearRenderTarget)
    {
        std::fill(Pixels.begin(), Pixels.end(), ClearColor);
    }
}

FLinearColor UTextureRenderTarget2D::GetPixel(int32 X, int32 Y) const
{
    checkf(X >= 0 && X < PixelsSizeX && Y >= 0 && Y < PixelsSizeY, TEXT("Pixel (%d, %d) is outside %s (%d x %d)"), X, Y,
           *GetName(), PixelsSizeX, PixelsSizeY);
    // Pixels lie row by row: in an image 4 wide, (1, 2) is at 2 * 4 + 1 = 9.
    return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(PixelsSizeX) + static_cast<size_t>(X)];
}

bool UTextureRenderTarget2D::WritePng(const FString& Filename) const
{
    if (Pixels.empty())
    {
        UE_LOG(LogTexture, Warning, TEXT("Could not write %s: %s has no pixels"), *Filename, *GetName());
        return false;
    }
    std::vector<unsigned char> Png;
    const unsigned Error = lodepng::encode(Png, ToRgba8(Pixels), static_cast<unsigned>(PixelsSizeX),
                                           static_cast<unsigned>(PixelsSizeY), LCT_RGBA, 8);
    // An empty reason means success. ReplaceFile runs only after encoding worked, so a failed
    // encode leaves an existing file alone.
    const std::string Reason =
        Error != 0
            ? std::string(lodepng_error_text(Error))
            : fenwold::engine::ReplaceFile(Filename.ToStdString(),
                                           std::string_view(reinterpret_cast<const char*>(Png.data()), Png.size()));
    if (!Reason.empty())
    {
        UE_LOG(LogTexture, Warning, TEXT("Could not write %s: %s"), *Filename, Reason.c_str());
        return false;
    }
    return true;
}
