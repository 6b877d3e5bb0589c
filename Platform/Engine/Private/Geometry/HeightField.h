// A landscape's height field: a grid of 16-bit heights placed in the world, traced by line segments.
//
// [x] heights in the engine's landscape convention, location and per-axis scale, two triangles per cell,
//     per-triangle normals, the surface height at a point, segment traces (vertical and slanted)
// [ ] rotation, holes, layers, levels of detail, traces from below (the surface is one-sided)
//
// Vertex (column c, row r) lies at local (c, r, (h - 32768) / 128); world = location + scale * local, so
// columns run along X and rows along Y. Cell (c, r) is split along its diagonal from vertex (c, r) to
// (c + 1, r + 1). The surface blocks only from above: a segment hits where it passes from above the surface
// to below it. A segment that starts below the surface is not an initial overlap; it passes upward through
// the surface unhindered and hits only where it later comes down into the surface from above.
#pragma once

#include "Geometry/Bounds.h"
#include "Geometry/GeometryMath.h"
#include "Geometry/TraceHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fenwold::engine
{

struct HeightFieldPlacement
{
    Vec3 location;
    /** Every axis positive. */
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

class HeightField
{
public:
    /** Local z of a 16-bit height sample. */
    static float LocalHeight(std::uint16_t sample) { return (static_cast<float>(sample) - 32768.0f) / 128.0f; }

    /**
     * heights: columns x rows samples, row by row. Throws std::invalid_argument for fewer than 2 x 2 samples,
     * a sample count that does not match, or a scale that is not positive on every axis.
     */
    HeightField(int columns, int rows, std::vector<std::uint16_t> heights, HeightFieldPlacement placement);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    const HeightFieldPlacement& Placement() const { return placement; }
    const Bounds3& WorldBounds() const { return worldBounds; }

    /** World z of the surface above or below (x, y); nothing outside the field. */
    std::optional<float> SurfaceHeightAt(float x, float y) const;

    /** The first point where the segment enters the surface from above; nothing when it does not. */
    std::optional<TraceHit> Trace(Vec3 start, Vec3 end) const;

private:
    struct Segment
    {
        Vec3 start;
        Vec3 delta;
    };

    /** A triangle's plane in local units: z = base + slopeU * u + slopeV * v, (u, v) from the cell's corner.
        The first triangle of a cell is the one with u >= v: corners (0, 0), (1, 0), (1, 1). */
    struct Plane
    {
        float base;
        float slopeU;
        float slopeV;
    };

    struct SurfacePoint
    {
        Plane plane;
        float localZ;
    };

    float Sample(int column, int row) const
    {
        return LocalHeight(samples[static_cast<std::size_t>(row) * columns + column]);
    }
    Plane TrianglePlane(int column, int row, bool firstTriangle) const;
    /** The surface under a local point within the field. */
    SurfacePoint SurfaceAt(float localX, float localY) const;
    bool Covers(Vec3 local) const;
    std::optional<TraceHit> TraceVertical(Vec3 start, Vec3 end) const;
    Vec3 WorldNormal(const Plane& plane) const;
    std::optional<TraceHit> TraceCell(const Segment& local, int column, int row, float t0, float t1) const;
    std::optional<TraceHit> TraceTriangle(const Segment& local, int column, int row, bool firstTriangle, float t0,
                                          float t1) const;
    std::optional<TraceHit> WalkCells(const Segment& local, float t0, float t1) const;
    Vec3 ToLocal(Vec3 world) const;

    int columns;
    int rows;
    HeightFieldPlacement placement;
    Vec3 inverseScale;
    /** Turn local slopes into the world normal's X and Y parts. */
    float normalFactorU;
    float normalFactorV;
    std::vector<std::uint16_t> samples;
    Bounds3 localBounds;
    Bounds3 worldBounds;
};

} // namespace fenwold::engine
