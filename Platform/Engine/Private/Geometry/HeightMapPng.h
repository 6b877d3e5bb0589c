// Reading a landscape's height map from a PNG file.
//
// [x] 16-bit grey PNGs as they are; 8-bit grey PNGs scaled to 16 bits (v * 257, so 0 -> 0, 128 -> 32896,
//     255 -> 65535); any other PNG through LodePNG's conversion to grey (its red channel)
// [ ] RAW height maps, several tiles
#pragma once

#include "Geometry/HeightField.h"

#include <optional>
#include <string>

namespace fenwold::engine
{

struct HeightMapLoad
{
    std::optional<HeightField> field;
    /** Why there is no field: the file's path and LodePNG's message, or the size. */
    std::string error;
};

HeightMapLoad LoadHeightMapPng(const std::string& path, HeightFieldPlacement placement);

} // namespace fenwold::engine
