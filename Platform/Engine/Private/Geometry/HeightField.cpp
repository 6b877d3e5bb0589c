/*
 * Stores a height grid and finds where a segment first comes down onto it. Segments are moved into
 * local space, where cells are unit squares; the mapping is affine, so a hit's time holds for the
 * world segment too. Vertical segments need one surface lookup, while others are clipped to the
 * field and walked cell by cell, each cell splitting its time range between two triangles. Cells
 * and triangles are taken in order of time, so the first hit found is the nearest.
 */
#include "Geometry/HeightField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace fenwold::engine
{
namespace
{

// Takes the number of cells, one less than the samples along that axis. A segment entering on the
// far edge, at 4.0 with 4 cells, lands in cell 3 instead of outside.
int ClampCell(float coordinate, int cells)
{
    return std::clamp(static_cast<int>(std::floor(coordinate)), 0, cells - 1);
}

} // namespace

HeightField::HeightField(int columns, int rows, std::vector<std::uint16_t> heights, HeightFieldPlacement placement)
    : columns(columns), rows(rows), placement(placement)
{
    if (columns < 2 || rows < 2)
    {
        throw std::invalid_argument("a height field needs at least 2 x 2 samples");
    }
    if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
    {
        throw std::invalid_argument("height field sample count does not match its size");
    }
    const Vec3 scale = placement.scale;
    // Written as a negated test so that a NaN scale is rejected as well.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f))
    {
        throw std::invalid_argument("a height field's scale must be positive on every axis");
    }
    inverseScale = {1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z};
    // A local slope becomes a world slope when multiplied by scale.z / scale.x, and the upward
    // normal leans against it. With scale.x 200 and scale.z 100 the factor is -0.5.
    normalFactorU = -scale.z / scale.x;
    normalFactorV = -scale.z / scale.y;
    samples = std::move(heights);
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    // Samples sit on the cell corners, so 5 columns span local x from 0 to 4.
    localBounds = {{0.0f, 0.0f, LocalHeight(*lowest)},
                   {static_cast<float>(columns - 1), static_cast<float>(rows - 1), LocalHeight(*highest)}};
    worldBounds = {placement.location + Scaled(localBounds.min, scale),
                   placement.location + Scaled(localBounds.max, scale)};
}

Vec3 HeightField::ToLocal(Vec3 world) const
{
    return Scaled(world - placement.location, inverseScale);
}

// Each slope is the height difference along the triangle edge parallel to that axis. With h00 = 0,
// h10 = 2 and h11 = 3 the first triangle has slopes 2 and 1, which give 3 at (1, 1). In both
// triangles the slopes add up to h11 - h00, so they agree along the diagonal and leave no gap.
HeightField::Plane HeightField::TrianglePlane(int column, int row, bool firstTriangle) const
{
    const float h00 = Sample(column, row);
    const float h11 = Sample(column + 1, row + 1);
    if (firstTriangle)
    {
        const float h10 = Sample(column + 1, row);
        return {h00, h10 - h00, h11 - h10};
    }
    const float h01 = Sample(column, row + 1);
    return {h00, h11 - h01, h01 - h00};
}

Vec3 HeightField::WorldNormal(const Plane& plane) const
{
    return Normalized(Vec3{plane.slopeU * normalFactorU, plane.slopeV * normalFactorV, 1.0f});
}

bool HeightField::Covers(Vec3 local) const
{
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= localBounds.max.x && local.y <= localBounds.max.y;
}

HeightField::SurfacePoint HeightField::SurfaceAt(float localX, float localY) const
{
    // Within the field the coordinates are not negative, so truncation is the floor.
    const int column = std::min(static_cast<int>(localX), columns - 2);
    // The far edge belongs to the last cell: with 3 rows, localY = 2 gives row 1 and v = 1, so
    // TrianglePlane never reads past the samples.
    const int row = std::min(static_cast<int>(localY), rows - 2);
    const float u = localX - static_cast<float>(column);
    const float v = localY - static_cast<float>(row);
    const Plane plane = TrianglePlane(column, row, u >= v);
    return {plane, plane.base + plane.slopeU * u + plane.slopeV * v};
}

std::optional<float> HeightField::SurfaceHeightAt(float x, float y) const
{
    // The z given here is irrelevant, as Covers and SurfaceAt use only x and y.
    const Vec3 local = ToLocal({x, y, 0.0f});
    if (!Covers(local))
    {
        return std::nullopt;
    }
    return placement.location.z + SurfaceAt(local.x, local.y).localZ * placement.scale.z;
}

std::optional<TraceHit> HeightField::TraceVertical(Vec3 start, Vec3 end) const
{
    const Vec3 local = ToLocal(start);
    // Only a downward segment can hit, which also keeps the divisor for the time positive.
    if (!(end.z < start.z) || !Covers(local))
    {
        return std::nullopt;
    }
    const SurfacePoint surface = SurfaceAt(local.x, local.y);
    const float surfaceZ = placement.location.z + surface.localZ * placement.scale.z;
    if (surfaceZ > start.z || surfaceZ < end.z)
    {
        return std::nullopt;
    }
    TraceHit hit;
    // From z = 300 to 100 with the surface at 150, the time is 150 / 200 = 0.75.
    hit.time = (start.z - surfaceZ) / (start.z - end.z);
    hit.location = {start.x, start.y, start.z + hit.time * (end.z - start.z)};
    hit.normal = WorldNormal(surface.plane);
    return hit;
}

std::optional<TraceHit> HeightField::Trace(Vec3 start, Vec3 end) const
{
    if (IsTooShortToTrace(end - start))
    {
        return std::nullopt;
    }
    // Without this case both local deltas in the plane would be zero, and the walk would have no
    // cell boundary to cross.
    if (start.x == end.x && start.y == end.y)
    {
        return TraceVertical(start, end);
    }
    const Segment local{ToLocal(start), ToLocal(end) - ToLocal(start)};
    // The margin keeps a range to test on flat ground, where the bounds have no height.
    Bounds3 clip = localBounds;
    clip.min.z -= 1.0f;
    clip.max.z += 1.0f;
    float t0 = 0.0f;
    float t1 = 1.0f;
    if (!ClipToBounds(clip, local.start, local.delta, t0, t1))
    {
        return std::nullopt;
    }
    std::optional<TraceHit> hit = WalkCells(local, t0, t1);
    if (hit)
    {
        // TraceTriangle sets only time and normal; the location is computed here from the unscaled
        // segment.
        hit->location = start + hit->time * (end - start);
    }
    return hit;
}

std::optional<TraceHit> HeightField::WalkCells(const Segment& local, float t0, float t1) const
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const Vec3 entry = local.start + t0 * local.delta;
    int column = ClampCell(entry.x, columns - 1);
    int row = ClampCell(entry.y, rows - 1);
    const int stepColumn = local.delta.x > 0.0f ? 1 : -1;
    const int stepRow = local.delta.y > 0.0f ? 1 : -1;
    const float deltaColumnT = local.delta.x != 0.0f ? std::abs(1.0f / local.delta.x) : infinity;
    const float deltaRowT = local.delta.y != 0.0f ? std::abs(1.0f / local.delta.y) : infinity;
    const auto boundaryT = [&](float position, float delta, int cell, int step)
    {
        if (delta == 0.0f)
        {
            return infinity;
        }
        const float boundary = static_cast<float>(step > 0 ? cell + 1 : cell);
        // Time runs from the segment's start, not from the entry point. Entering at x = 0.5 at t0
        // = 0 with a delta of 4, the first boundary comes at 0.125 and the next ones 0.25 apart.
        return t0 + (boundary - position) / delta;
    };
    float nextColumnT = boundaryT(entry.x, local.delta.x, column, stepColumn);
    float nextRowT = boundaryT(entry.y, local.delta.y, row, stepRow);
    float cellStartT = t0;
    while (true)
    {
        const float cellEndT = std::min({nextColumnT, nextRowT, t1});
        if (auto hit = TraceCell(local, column, row, cellStartT, cellEndT))
        {
            return hit;
        }
        if (cellEndT >= t1)
        {
            return std::nullopt;
        }
        // When both boundaries are reached at once, the column steps first. The cell in between
        // then gets a range of no length, which TraceTriangle rejects, and the row follows on the
        // next pass.
        if (nextColumnT <= nextRowT)
        {
            column += stepColumn;
            nextColumnT += deltaColumnT;
        }
        else
        {
            row += stepRow;
            nextRowT += deltaRowT;
        }
        if (column < 0 || row < 0 || column >= columns - 1 || row >= rows - 1)
        {
            return std::nullopt;
        }
        cellStartT = cellEndT;
    }
}

std::optional<TraceHit> HeightField::TraceCell(const Segment& local, int column, int row, float t0, float t1) const
{
    // The cell's diagonal u = v splits [t0, t1] into at most two pieces, one per triangle.
    const float originU = local.start.x - static_cast<float>(column);
    const float originV = local.start.y - static_cast<float>(row);
    // This is u - v at each end of the range: positive in the first triangle, negative in the
    // second.
    const float diagonalAt0 = originU + t0 * local.delta.x - (originV + t0 * local.delta.y);
    const float diagonalAt1 = originU + t1 * local.delta.x - (originV + t1 * local.delta.y);
    if ((diagonalAt0 > 0.0f && diagonalAt1 < 0.0f) || (diagonalAt0 < 0.0f && diagonalAt1 > 0.0f))
    {
        // The difference changes linearly, so going from 0.5 to -0.25 it reaches zero after two
        // thirds of the range. The earlier piece is tested first to return the nearer hit.
        const float crossT = t0 + (t1 - t0) * diagonalAt0 / (diagonalAt0 - diagonalAt1);
        if (auto hit = TraceTriangle(local, column, row, diagonalAt0 > 0.0f, t0, crossT))
        {
            return hit;
        }
        return TraceTriangle(local, column, row, diagonalAt1 > 0.0f, crossT, t1);
    }
    // The sum has the sign of u - v at the middle of the range, which settles the triangle when
    // one end lies on the diagonal. If both do, either plane gives the same heights.
    return TraceTriangle(local, column, row, diagonalAt0 + diagonalAt1 >= 0.0f, t0, t1);
}

std::optional<TraceHit> HeightField::TraceTriangle(const Segment& local, int column, int row, bool firstTriangle,
                                                   float t0, float t1) const
{
    const Plane plane = TrianglePlane(column, row, firstTriangle);
    const auto heightAbove = [&](float t)
    {
        const Vec3 p = local.start + t * local.delta;
        const float u = p.x - static_cast<float>(column);
        const float v = p.y - static_cast<float>(row);
        return p.z - (plane.base + plane.slopeU * u + plane.slopeV * v);
    };
    const float above0 = heightAbove(t0);
    const float above1 = heightAbove(t1);
    // Accepts only a descent from on or above the plane to on or below it. Requiring a strict drop
    // rejects a segment sliding along the surface, where both heights are 0, and keeps the
    // division below from being by zero.
    if (!(above0 >= 0.0f && above1 <= 0.0f && above0 > above1))
    {
        return std::nullopt;
    }
    TraceHit hit;
    // Height over the plane is linear in t, so 3 above at t0 and 1 below at t1 puts the hit at
    // three quarters of the range.
    hit.time = t0 + (t1 - t0) * above0 / (above0 - above1);
    hit.normal = WorldNormal(plane);
    return hit;
}

} // namespace fenwold::engine
