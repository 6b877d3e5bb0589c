// The result of a segment trace against one shape.
//
// [x] time along the segment, location, surface normal, initial overlap
// [ ] impact points apart from the location, penetration depth, face indices, physical materials
#pragma once

#include "Geometry/GeometryMath.h"

namespace fenwold::engine
{

struct TraceHit
{
    /** Fraction of the segment from start (0) to end (1). */
    float time = 1.0f;
    Vec3 location;
    /** Unit normal of the surface hit; for an initial overlap, opposite to the trace direction. */
    Vec3 normal;
    /** The segment started inside the shape: time 0, location = start. */
    bool startPenetrating = false;
};

} // namespace fenwold::engine
