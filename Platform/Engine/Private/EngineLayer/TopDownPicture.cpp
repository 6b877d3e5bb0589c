/*
 * Paints a world rectangle into an RGB pixel buffer, from the ground up: height field shading
 * first, then instance footprints, then a path. DrawTopDown makes the picture and DrawPath paints
 * over it, each building its own PixelMapping from the rectangle, so both need the same rectangle
 * for the path to line up with the ground. Later drawing overwrites earlier pixels without
 * blending. The drawing helpers clip to the picture before they call Picture::Set, and EncodePng
 * turns the finished buffer into PNG bytes.
 */
#include "EngineLayer/TopDownPicture.h"

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fenwold::engine
{
namespace
{

/** Maps world rectangle coordinates to pixel coordinates. */
struct PixelMapping
{
    WorldRect rect;
    float pixelsPerUnitX;
    float pixelsPerUnitY;

    float Column(float x) const { return (x - rect.minX) * pixelsPerUnitX; }
    float Row(float y) const { return (y - rect.minY) * pixelsPerUnitY; }
    // Half a pixel is added because heights are sampled at pixel centres: with 2 pixels per unit
    // and minX 10, column 0 is sampled at 10.25.
    float CentreX(int column) const { return rect.minX + (static_cast<float>(column) + 0.5f) / pixelsPerUnitX; }
    float CentreY(int row) const { return rect.minY + (static_cast<float>(row) + 0.5f) / pixelsPerUnitY; }
};

Rgb Shade(const HeightField& field, float z)
{
    const Bounds3& bounds = field.WorldBounds();
    const float range = bounds.max.z - bounds.min.z;
    // A flat field has no range to divide by, so it takes the middle value: 48 + 160 * 0.5 gives
    // grey 128.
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
            // Fields are tried in the order given, and one without a surface at this point lets
            // the next one shade the pixel.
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
    // Both edges are rounded down and the last pixel is included, so even a zero-sized footprint
    // fills one pixel. Centre 5.3 with half 0.2 spans 5.1 to 5.5 and gives column 5 alone; with
    // half 1 it gives columns 4 to 6. A footprint wholly outside gets a first index above its
    // last, so the loops do nothing.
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

// The cluster's bounds are widened by reach, so that a cluster lying just outside the rectangle is
// still drawn when its footprints can extend into it.
bool ClusterTouches(const RenderCluster& cluster, float reach, const WorldRect& rect)
{
    return cluster.bounds.max.x + reach >= rect.minX && cluster.bounds.min.x - reach <= rect.maxX &&
           cluster.bounds.max.y + reach >= rect.minY && cluster.bounds.min.y - reach <= rect.maxY;
}

void DrawLayer(Picture& picture, const PixelMapping& mapping, const InstanceLayer& layer)
{
    // This has to come before the tree is read, since the clusters and the sorted order below must
    // match the current instances.
    layer.instances->BuildRenderTreeIfOutdated();
    const RenderTree& tree = layer.instances->Tree();
    const InstanceBlocks& transforms = layer.instances->Transforms();
    for (const RenderCluster& cluster : tree.clusters)
    {
        if (!ClusterTouches(cluster, layer.halfSize * cluster.maxScaleXY, mapping.rect))
        {
            continue;
        }
        for (std::uint32_t i = cluster.first; i < cluster.first + cluster.count; ++i)
        {
            // A cluster is a range of positions in sortedInstances, not in the transforms, so each
            // position is first translated to an instance index.
            const Transform& instance = transforms[tree.sortedInstances[i]];
            FillFootprint(picture, mapping, instance.translation.x, instance.translation.y,
                          layer.halfSize * std::abs(instance.scale.x), layer.halfSize * std::abs(instance.scale.y),
                          layer.colour);
        }
    }
}

PixelMapping MappingOf(const WorldRect& rect, int width, int height)
{
    // Written as a negated test so that NaN sides are refused along with empty and reversed ones;
    // the divisions below rely on it.
    if (!(rect.maxX > rect.minX && rect.maxY > rect.minY))
    {
        throw std::invalid_argument("a picture needs a world rectangle with positive sides");
    }
    return {rect, static_cast<float>(width) / (rect.maxX - rect.minX),
            static_cast<float>(height) / (rect.maxY - rect.minY)};
}

/** Fills the size x size pixels around pixel coordinates (column, row), clipped to the picture. */
void FillSquare(Picture& picture, float column, float row, int size, Rgb colour)
{
    const float reach = static_cast<float>(size);
    // Positions too far away to touch the picture, and NaN, are dropped before the conversions to
    // int, which are undefined for values that do not fit.
    if (!(column > -reach && column < picture.Width() + reach && row > -reach && row < picture.Height() + reach))
    {
        return;
    }
    // An odd size is centred on the pixel: size 9 at column 20.7 covers 16 to 24. An even size has
    // its extra pixel on the high side: size 4 covers 19 to 22.
    const int firstColumn = static_cast<int>(std::floor(column)) - (size - 1) / 2;
    const int firstRow = static_cast<int>(std::floor(row)) - (size - 1) / 2;
    for (int r = std::max(0, firstRow); r < std::min(picture.Height(), firstRow + size); ++r)
    {
        for (int c = std::max(0, firstColumn); c < std::min(picture.Width(), firstColumn + size); ++c)
        {
            picture.Set(c, r, colour);
        }
    }
}

/** A point in pixel coordinates, in double precision so that clipping far-off points keeps the near part exact. */
struct PixelPoint
{
    double column = 0.0;
    double row = 0.0;
};

/** Narrows [t0, t1] to where from + t * delta lies within [low, high] along one axis; false when nothing is left. */
bool ClipAxis(double from, double delta, double low, double high, double& t0, double& t1)
{
    // A segment that does not move along this axis is either inside for its whole length or
    // outside, and dividing by its delta would be meaningless.
    if (delta == 0.0)
    {
        return from >= low && from <= high;
    }
    // From -10 with delta 40 and limits -3 to 103, the crossings are at t = 0.175 and 2.825, so
    // [0, 1] narrows to [0.175, 1].
    double near = (low - from) / delta;
    double far = (high - from) / delta;
    if (near > far)
    {
        std::swap(near, far);
    }
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    return t0 <= t1;
}

/** Strokes the segment between two pixel positions with a square brush, after clipping it to the picture (with
 *  room for the brush), so that far-off points cost no more than near ones. */
void StrokeSegment(Picture& picture, PixelPoint from, PixelPoint to, int thickness)
{
    // One infinite or NaN coordinate is enough to make the sum non-finite, so a single test covers
    // all four.
    if (!std::isfinite(from.column + from.row + to.column + to.row))
    {
        return;
    }
    const double pad = thickness;
    const PixelPoint delta{to.column - from.column, to.row - from.row};
    double t0 = 0.0;
    double t1 = 1.0;
    // Both calls narrow the same t0 and t1, so what remains is the part inside the padded picture
    // on both axes.
    if (!ClipAxis(from.column, delta.column, -pad, picture.Width() + pad, t0, t1) ||
        !ClipAxis(from.row, delta.row, -pad, picture.Height() + pad, t0, t1))
    {
        return;
    }
    const PixelPoint start{from.column + delta.column * t0, from.row + delta.row * t0};
    const PixelPoint span{delta.column * (t1 - t0), delta.row * (t1 - t0)};
    // One step per pixel along the longer axis keeps neighbouring squares at most a pixel apart,
    // so the line has no gaps. A span of 7.2 by 3 takes 8 steps and 9 squares.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(span.column), std::abs(span.row))));
    for (int step = 0; step <= steps; ++step)
    {
        // A segment of zero length takes no steps but still gets one square, without dividing zero
        // by zero.
        const double t = steps == 0 ? 0.0 : static_cast<double>(step) / steps;
        FillSquare(picture, static_cast<float>(start.column + span.column * t),
                   static_cast<float>(start.row + span.row * t), thickness, pathColour);
    }
}

} // namespace

Picture::Picture(int width, int height) : width(width), height(height)
{
    if (width <= 0 || height <= 0)
    {
        throw std::invalid_argument("a picture needs a positive width and height");
    }
    // Three zero bytes per pixel make the new picture black.
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

Rgb Picture::At(int column, int row) const
{
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// The indices are not checked, so callers must clip first. In a picture 10 wide, column 3 of row 2
// starts at byte (2 * 10 + 3) * 3 = 69.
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
    const PixelMapping mapping = MappingOf(rect, width, height);
    Picture picture(width, height);
    DrawFields(picture, mapping, fields);
    for (const InstanceLayer& layer : layers)
    {
        if (layer.instances != nullptr)
        {
            DrawLayer(picture, mapping, layer);
        }
    }
    return picture;
}

void DrawPath(Picture& picture, const WorldRect& rect, const std::vector<PathPoint>& points, int thickness,
              int markSize)
{
    const PixelMapping mapping = MappingOf(rect, picture.Width(), picture.Height());
    if (thickness < 1 || markSize < 1)
    {
        throw std::invalid_argument("a path needs a thickness and mark size of at least one pixel");
    }
    if (points.empty())
    {
        return;
    }
    // Subtracts in double, unlike PixelMapping::Column and Row, which work in float.
    const auto pixel = [&mapping](PathPoint point)
    {
        return PixelPoint{(static_cast<double>(point.x) - mapping.rect.minX) * mapping.pixelsPerUnitX,
                          (static_cast<double>(point.y) - mapping.rect.minY) * mapping.pixelsPerUnitY};
    };
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        StrokeSegment(picture, pixel(points[i - 1]), pixel(points[i]), thickness);
    }
    const PixelPoint first = pixel(points.front());
    const PixelPoint last = pixel(points.back());
    // The marks come after the segments so that the line does not cover them. A path of one point
    // has no segments and shows just the end mark where both marks fall on the same pixels.
    FillSquare(picture, static_cast<float>(first.column), static_cast<float>(first.row), markSize, pathStartColour);
    FillSquare(picture, static_cast<float>(last.column), static_cast<float>(last.row), markSize, pathEndColour);
}

std::vector<unsigned char> EncodePng(const Picture& picture)
{
    std::vector<unsigned char> png;
    const unsigned error = lodepng::encode(png, picture.Bytes(), static_cast<unsigned>(picture.Width()),
                                           static_cast<unsigned>(picture.Height()), LCT_RGB, 8);
    if (error != 0)
    {
        throw std::runtime_error(lodepng_error_text(error));
    }
    return png;
}

} // namespace fenwold::engine
