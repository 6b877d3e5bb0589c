/*
 * Reads a PNG into 16-bit grey samples and hands them, with their placement, to a HeightField.
 * Loading, decoding and the size check run in that order, and the first failure ends the load with
 * an error text that starts with the path. LodePNG's error codes pass through one variable, so
 * decoding is skipped when the file could not be read.
 */
#include "Geometry/HeightMapPng.h"

#include <lodepng.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace fenwold::engine
{

namespace
{

/** Grey samples widened to 16 bits; LodePNG's error code, 0 on success. */
unsigned DecodeSixteenBitGrey(const std::vector<unsigned char>& file, std::vector<std::uint16_t>& samples,
                              unsigned& width, unsigned& height)
{
    lodepng::State header;
    if (const unsigned error = lodepng_inspect(&width, &height, &header, file.data(), file.size()))
    {
        return error;
    }
    // Depths of 1, 2 and 4 bits also take the 8-bit path, where LodePNG first scales greys to
    // 0..255.
    const unsigned depth = header.info_png.color.bitdepth == 16 ? 16 : 8;
    std::vector<unsigned char> pixels;
    if (const unsigned error = lodepng::decode(pixels, width, height, file, LCT_GREY, depth))
    {
        return error;
    }
    // Widening before the multiplication keeps the product out of 32-bit unsigned arithmetic where
    // size_t is 64 bits.
    samples.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // LodePNG delivers 16-bit samples high byte first, so bytes 0x12 and 0x34 give 0x1234 on
        // any host.
        samples[i] = depth == 16 ? static_cast<std::uint16_t>((pixels[2 * i] << 8) | pixels[2 * i + 1])
                                 : static_cast<std::uint16_t>(pixels[i] * 257);
    }
    return 0;
}

} // namespace

HeightMapLoad LoadHeightMapPng(const std::string& path, HeightFieldPlacement placement)
{
    std::vector<unsigned char> file;
    unsigned error = lodepng::load_file(file, path);
    std::vector<std::uint16_t> samples;
    unsigned width = 0;
    unsigned height = 0;
    if (error == 0)
    {
        error = DecodeSixteenBitGrey(file, samples, width, height);
    }
    if (error != 0)
    {
        return {std::nullopt, path + ": " + lodepng_error_text(error)};
    }
    if (width < 2 || height < 2)
    {
        return {std::nullopt, path + ": a height map needs at least 2 x 2 pixels"};
    }
    return {HeightField(static_cast<int>(width), static_cast<int>(height), std::move(samples), placement), {}};
}

} // namespace fenwold::engine
