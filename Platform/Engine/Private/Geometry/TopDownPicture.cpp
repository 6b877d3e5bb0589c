/*
 * Draws a top-down picture of a world rectangle: height fields as grey shades, then instances as
 * coloured rectangles over them. One mapping, made from the rectangle and the picture size,
 * converts between world and pixel coordinates for both passes. Fields are sampled at pixel
 * centres, while instances are projected from world to pixels after whole clusters outside the
 * rectangle are dropped. The picture holds packed RGB bytes, which go to the PNG encoder as they
 * are.
 */
#include "Geometry/TopDownPicture.h"

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fenwold::geometry
{
namespace
{

/** Maps world rectangle coordinates to pixel coordinates. */
struct PixelMapping
{
    // Row 0 lies at minY, so world Y grows down the picture.
    WorldRect rect;
    float pixelsPerUnitX;
    float pixelsPerUnitY;

    float Column(float x) const { return (x - rect.minX) * pixelsPerUnitX; }
    float Row(float y) const { return (y - rect.minY) * pixelsPerUnitY; }
    // The half step samples the middle of a pixel. With minX 0 and 0.5 pixels per unit, column 3
    // gives 3.5 / 0.5 = 7, and Column(7) is 3.5, which floors back to 3.
    float CentreX(int column) const { return rect.minX + (static_cast<float>(column) + 0.5f) / pixelsPerUnitX; }
    float CentreY(int row) const { return rect.minY + (static_cast<float>(row) + 0.5f) / pixelsPerUnitY; }
};

// Greys run from 48 at the field's lowest point to 208 at its highest, so terrain stays distinct
// from the black background. The range is the field's own, so equal heights in two fields can
// differ in shade. A flat field gets the middle, 128.
Rgb Shade(const HeightField& field, float z)
{
    const Bounds3& bounds = field.WorldBounds();
    const float range = bounds.max.z - bounds.min.z;
    const float unit = range > 0.0f ? std::clamp((z - bounds.min.z) / range, 0.0f, 1.0f) : 0.5f;
    const auto grey = static_cast<std::uint8_t>(std::lround(48.0f + 160.0f * unit));
    return {grey, grey, grey};
}

void DrawFields(Picture& picture, const PixelMapping& mapping, const std::vector<const HeightField*>& fields)
{
    for (int row = 0; row < picture.Height(); ++row)
    {
        for (int column = 0; column < picture.Width(); ++column)
        {
            // The first field with a surface at this point wins, so the order of the list settles
            // overlaps. Pixels that no field covers stay black.
            for (const HeightField* field : fields)
            {
                if (const auto z = field->SurfaceHeightAt(mapping.CentreX(column), mapping.CentreY(row)))
                {
                    picture.Set(column, row, Shade(*field, *z));
                    break;
                }
            }
        }
    }
}

/** Fills the pixels of the world rectangle around (x, y), at least the one under it. */
void FillFootprint(Picture& picture, const PixelMapping& mapping, float x, float y, float halfX, float halfY,
                   Rgb colour)
{
    const float centreColumn = mapping.Column(x);
    const float centreRow = mapping.Row(y);
    const float halfColumns = halfX * mapping.pixelsPerUnitX;
    const float halfRows = halfY * mapping.pixelsPerUnitY;
    // Flooring both edges keeps at least one pixel for tiny instances: centre 10.4 with half width
    // 0.2 gives column 10 twice. Clamping to the picture leaves first above last for a footprint
    // wholly outside, so the loops do nothing.
    const int firstColumn = std::max(0, static_cast<int>(std::floor(centreColumn - halfColumns)));
    const int lastColumn = std::min(picture.Width() - 1, static_cast<int>(std::floor(centreColumn + halfColumns)));
    const int firstRow = std::max(0, static_cast<int>(std::floor(centreRow - halfRows)));
    const int lastRow = std::min(picture.Height() - 1, static_cast<int>(std::floor(centreRow + halfRows)));
    for (int row = firstRow; row <= lastRow; ++row)
    {
        for (int column = firstColumn; column <= lastColumn; ++column)
        {
            picture.Set(column, row, colour);
        }
    }
}

// Cluster bounds hold positions only, so they are widened by the reach of the largest instance.
// Touching edges count as overlap.
bool ClusterTouches(const RenderCluster& cluster, float reach, const WorldRect& rect)
{
    return cluster.bounds.max.x + reach >= rect.minX && cluster.bounds.min.x - reach <= rect.maxX &&
           cluster.bounds.max.y + reach >= rect.minY && cluster.bounds.min.y - reach <= rect.maxY;
}

void DrawLayer(Picture& picture, const PixelMapping& mapping, const InstanceLayer& layer)
{
    // The tree covers only the instances of its last build, so it must be brought up to date
    // before its clusters are read. Drawing can therefore change the store.
    layer.instances->BuildRenderTreeIfOutdated();
    const RenderTree& tree = layer.instances->Tree();
    const InstanceBlocks& transforms = layer.instances->Transforms();
    for (const RenderCluster& cluster : tree.clusters)
    {
        // The largest scale in the cluster is at least that of each member, so this test drops no
        // instance that would reach into the rectangle.
        if (!ClusterTouches(cluster, layer.halfSize * cluster.maxScaleXY, mapping.rect))
        {
            continue;
        }
        for (std::uint32_t i = cluster.first; i < cluster.first + cluster.count; ++i)
        {
            // Cluster ranges count positions in tree order, and sortedInstances turns them into
            // store indices. Rotation is not applied: footprints stay aligned to the world axes.
            const Transform& instance = transforms[tree.sortedInstances[i]];
            FillFootprint(picture, mapping, instance.translation.x, instance.translation.y,
                          layer.halfSize * std::abs(instance.scale.x), layer.halfSize * std::abs(instance.scale.y),
                          layer.colour);
        }
    }
}

} // namespace

Picture::Picture(int width, int height) : width(width), height(height)
{
    // Checked before the casts below, which would turn a negative size into a huge allocation.
    if (width <= 0 || height <= 0)
    {
        throw std::invalid_argument("a picture needs a positive width and height");
    }
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

Rgb Picture::At(int column, int row) const
{
    // Rows are stored one after another at three bytes a pixel: in a picture 4 wide, column 1 of
    // row 2 starts at (2 * 4 + 1) * 3 = 27. The position is not checked, so callers must stay
    // inside the picture.
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

void Picture::Set(int column, int row, Rgb colour)
{
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 3;
    rgb[at] = colour.r;
    rgb[at + 1] = colour.g;
    rgb[at + 2] = colour.b;
}

Picture DrawTopDown(const std::vector<const HeightField*>& fields, const std::vector<InstanceLayer>& layers,
                    const WorldRect& rect, int width, int height)
{
    // Written as a negation so that NaN sides are rejected too. The mapping below divides by both
    // sides.
    if (!(rect.maxX > rect.minX && rect.maxY > rect.minY))
    {
        throw std::invalid_argument("a picture needs a world rectangle with positive sides");
    }
    Picture picture(width, height);
    const PixelMapping mapping{rect, static_cast<float>(width) / (rect.maxX - rect.minX),
                               static_cast<float>(height) / (rect.maxY - rect.minY)};
    DrawFields(picture, mapping, fields);
    // Later layers paint over earlier ones, and all of them over the fields.
    for (const InstanceLayer& layer : layers)
    {
        if (layer.instances != nullptr)
        {
            DrawLayer(picture, mapping, layer);
        }
    }
    return picture;
}

// Returns an empty string on success, otherwise the path and LodePNG's message.
std::string WritePng(const Picture& picture, const std::string& path)
{
    const unsigned error = lodepng::encode(path, picture.Bytes(), static_cast<unsigned>(picture.Width()),
                                           static_cast<unsigned>(picture.Height()), LCT_RGB, 8);
    return error == 0 ? std::string() : path + ": " + lodepng_error_text(error);
}

} // namespace fenwold::geometry
