// A solid box in any orientation: a static mesh's local bounds under its transform.
//
// [x] boxes from local min/max bounds and a location, rotation and per-axis scale; segment traces with the
//     entry face's normal; initial overlaps
// [ ] shear (a rotated parent under non-uniform scale), other convex shapes, sweeps
#pragma once

#include "Geometry/Bounds.h"
#include "Geometry/GeometryMath.h"
#include "Geometry/TraceHit.h"

#include <optional>

namespace fenwold::engine
{

class OrientedBox
{
public:
    /** localMin and localMax are opposite corners in any order; a negative scale mirrors the same box. */
    OrientedBox(Vec3 localMin, Vec3 localMax, const Transform& transform);

    Vec3 Center() const { return center; }
    Vec3 HalfExtents() const { return halfExtents; }
    Bounds3 WorldBounds() const;

    /**
     * The segment's entry into the box. A start strictly inside gives an initial overlap (time 0, the start as
     * location, the normal against the trace direction); a segment that only grazes an edge or face misses.
     */
    std::optional<TraceHit> Trace(Vec3 start, Vec3 end) const;

private:
    Vec3 ToLocal(Vec3 world) const;

    Vec3 center;
    Vec3 axes[3];
    Vec3 halfExtents;
};

} // namespace fenwold::engine
