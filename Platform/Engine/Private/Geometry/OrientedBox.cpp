/*
 * Turns a local box and its transform into a world centre, three rotated axes and half extents,
 * and traces segments against that form. A trace projects the segment onto the axes, where the box
 * becomes three slabs centred on zero. The latest slab entry and the earliest exit then decide the
 * hit. Start and delta are projected alike, so the resulting time applies to the world segment
 * unchanged.
 */
#include "Geometry/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenwold::engine
{

OrientedBox::OrientedBox(Vec3 localMin, Vec3 localMax, const Transform& transform)
{
    // Sorting the corners, like taking the absolute scale below, keeps the half extents from going
    // negative, which the comparisons in Trace rely on.
    const Vec3 low{std::min(localMin.x, localMax.x), std::min(localMin.y, localMax.y),
                   std::min(localMin.z, localMax.z)};
    const Vec3 high{std::max(localMin.x, localMax.x), std::max(localMin.y, localMax.y),
                    std::max(localMin.z, localMax.z)};
    center = TransformPoint(transform, (low + high) * 0.5f);
    const Vec3 localHalf = (high - low) * 0.5f;
    halfExtents = {localHalf.x * std::abs(transform.scale.x), localHalf.y * std::abs(transform.scale.y),
                   localHalf.z * std::abs(transform.scale.z)};
    const Quat rotation = Normalized(transform.rotation);
    axes[0] = Rotate(rotation, {1.0f, 0.0f, 0.0f});
    axes[1] = Rotate(rotation, {0.0f, 1.0f, 0.0f});
    axes[2] = Rotate(rotation, {0.0f, 0.0f, 1.0f});
}

Bounds3 OrientedBox::WorldBounds() const
{
    // Sums how far each half extent reaches along each world axis. Half extents (2, 1, 1) turned
    // 90 degrees about Z reach (1, 2, 1).
    const Vec3 reach{
        std::abs(axes[0].x) * halfExtents.x + std::abs(axes[1].x) * halfExtents.y + std::abs(axes[2].x) * halfExtents.z,
        std::abs(axes[0].y) * halfExtents.x + std::abs(axes[1].y) * halfExtents.y + std::abs(axes[2].y) * halfExtents.z,
        std::abs(axes[0].z) * halfExtents.x + std::abs(axes[1].z) * halfExtents.y +
            std::abs(axes[2].z) * halfExtents.z};
    return {center - reach, center + reach};
}

Vec3 OrientedBox::ToLocal(Vec3 world) const
{
    const Vec3 offset = world - center;
    return {Dot(offset, axes[0]), Dot(offset, axes[1]), Dot(offset, axes[2])};
}

std::optional<TraceHit> OrientedBox::Trace(Vec3 start, Vec3 end) const
{
    const Vec3 delta = end - start;
    if (IsTooShortToTrace(delta))
    {
        return std::nullopt;
    }
    const Vec3 localStart = ToLocal(start);
    const Vec3 localDelta{Dot(delta, axes[0]), Dot(delta, axes[1]), Dot(delta, axes[2])};
    const float p[3] = {localStart.x, localStart.y, localStart.z};
    const float d[3] = {localDelta.x, localDelta.y, localDelta.z};
    const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};

    // The comparison is strict, so a start exactly on a face is left to the slab test.
    if (std::abs(p[0]) < h[0] && std::abs(p[1]) < h[1] && std::abs(p[2]) < h[2])
    {
        TraceHit hit;
        hit.time = 0.0f;
        hit.location = start;
        hit.normal = -Normalized(delta);
        hit.startPenetrating = true;
        return hit;
    }

    float enterT = -std::numeric_limits<float>::infinity();
    float exitT = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A segment parallel to this slab never crosses its faces: it either misses outright or
        // the slab sets no limit. Dividing by this zero could also give NaN.
        if (d[axis] == 0.0f)
        {
            if (std::abs(p[axis]) > h[axis])
            {
                return std::nullopt;
            }
            continue;
        }
        // Copysign picks the face met first in the direction of travel, so near does not exceed
        // far. With p = -5, h = 1 and d = 10, near is 0.4 and far is 0.6.
        const float near = (-std::copysign(h[axis], d[axis]) - p[axis]) / d[axis];
        const float far = (std::copysign(h[axis], d[axis]) - p[axis]) / d[axis];
        if (near > enterT)
        {
            enterT = near;
            enterAxis = axis;
        }
        exitT = std::min(exitT, far);
    }
    // Equal entry and exit times mean a mere touch of an edge or corner, which misses. The other
    // two tests drop boxes beyond the end and behind the start.
    if (!(enterT < exitT) || enterT > 1.0f || exitT <= 0.0f)
    {
        return std::nullopt;
    }
    TraceHit hit;
    hit.time = std::max(enterT, 0.0f);
    hit.location = start + hit.time * delta;
    // The normal opposes the movement along the axis entered last: travelling towards +axis hits
    // the face on its negative side.
    hit.normal = d[enterAxis] > 0.0f ? -axes[enterAxis] : axes[enterAxis];
    return hit;
}

} // namespace fenwold::engine
