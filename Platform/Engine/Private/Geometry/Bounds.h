// Axis-aligned bounds and the segment clip that the traces share.
//
// [x] world-space boxes aligned with the axes, clipping a segment's time range to them
// [ ] oriented bounds (OrientedBox.h), spheres
#pragma once

#include "Geometry/GeometryMath.h"

#include <algorithm>
#include <limits>

namespace fenwold::engine
{

struct Bounds3
{
    Vec3 min;
    Vec3 max;
};

/** Segments shorter than this sweep nothing and hit nothing. */
inline constexpr float MinTraceLength = 1e-4f;

inline bool IsTooShortToTrace(Vec3 delta)
{
    return Dot(delta, delta) < MinTraceLength * MinTraceLength;
}

/**
 * Narrows [t0, t1] to the times at which start + t * delta lies within bounds on every axis.
 * Returns false when nothing of the range is left.
 */
inline bool ClipToBounds(const Bounds3& bounds, Vec3 start, Vec3 delta, float& t0, float& t1)
{
    const float starts[3] = {start.x, start.y, start.z};
    const float deltas[3] = {delta.x, delta.y, delta.z};
    const float mins[3] = {bounds.min.x, bounds.min.y, bounds.min.z};
    const float maxs[3] = {bounds.max.x, bounds.max.y, bounds.max.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        if (deltas[axis] == 0.0f)
        {
            if (starts[axis] < mins[axis] || starts[axis] > maxs[axis])
            {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / deltas[axis];
        float near = (mins[axis] - starts[axis]) * inverse;
        float far = (maxs[axis] - starts[axis]) * inverse;
        if (near > far)
        {
            std::swap(near, far);
        }
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1)
        {
            return false;
        }
    }
    return true;
}

} // namespace fenwold::engine
