// A top-down picture of a world: height fields shaded by height, instances drawn over them in colour.
//
// [x] an RGB image of a given size over a given world rectangle, grey shading by height (48 at a field's lowest
//     point to 208 at its highest), instances as filled rectangles of their scaled footprint, a path over it all
//     (a thick polyline, its start and end marked by squares), encoding as PNG
// [ ] writing the file (the caller does), lighting, rotation of the footprints (they stay aligned with the axes),
//     meshes' shapes, text, antialiasing
//
// Pixel (column, row) shows the world square starting at (rect.minX + column * cellX, rect.minY + row * cellY):
// columns run along X and rows along Y, as in a height map. Where no field lies the picture is black.
#pragma once

#include "Geometry/HeightField.h"
#include "Geometry/InstanceStore.h"

#include <cstdint>
#include <vector>

namespace fenwold::engine
{

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(Rgb, Rgb) = default;
};

struct WorldRect
{
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

class Picture
{
public:
    /** Throws std::invalid_argument unless both sides are positive. */
    Picture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgb At(int column, int row) const;
    void Set(int column, int row, Rgb colour);
    /** Row by row, three bytes per pixel. */
    const std::vector<std::uint8_t>& Bytes() const { return rgb; }

private:
    int width;
    int height;
    std::vector<std::uint8_t> rgb;
};

struct InstanceLayer
{
    /** Its render tree is brought up to date before drawing. */
    InstanceStore* instances = nullptr;
    Rgb colour;
    /** Half the mesh's size along X and Y at scale 1, in world units. */
    float halfSize = 0.0f;
};

/**
 * Draws the fields (the first that covers a pixel's centre shades it), then the layers in order, each instance
 * covering at least the pixel under its position. Throws std::invalid_argument for an empty rectangle.
 */
Picture DrawTopDown(const std::vector<const HeightField*>& fields, const std::vector<InstanceLayer>& layers,
                    const WorldRect& rect, int width, int height);

/** A point of a path on the ground, in world units. */
struct PathPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr Rgb pathColour{255, 255, 0};
inline constexpr Rgb pathStartColour{0, 255, 255};
inline constexpr Rgb pathEndColour{255, 0, 255};

/**
 * Draws the polyline through the points over a picture of rect: pathColour, `thickness` pixels wide, then a square of
 * pathStartColour `markSize` pixels across on the first point and one of pathEndColour on the last (on top).
 * What lies outside the picture is clipped (exactly for points within a billion units, quickly for any point; points
 * that are not finite are left out); an empty path draws nothing. Throws std::invalid_argument for an empty
 * rectangle or a thickness or mark size below 1.
 */
void DrawPath(Picture& picture, const WorldRect& rect, const std::vector<PathPoint>& points, int thickness = 3,
              int markSize = 9);

/** The picture as the bytes of a PNG file (LodePNG stores it in the smallest colour type that keeps every pixel),
 *  for the caller to write. Throws std::runtime_error with LodePNG's reason when it cannot be encoded. */
std::vector<unsigned char> EncodePng(const Picture& picture);

} // namespace fenwold::engine
