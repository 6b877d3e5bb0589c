// The point tests of the samplers and scatterers: the free axes code and the generator's region test.
#include "PointRegions.h"

#include "GrassRendering.h"

namespace
{
/** Cut toward zero the coordinate is negative from -1 down; NaN is not. */
int32 IsNegative(float Coordinate)
{
    return Coordinate <= -1.0f ? 1 : 0;
}
} // namespace

int32 NegativeAxesCode(FVector Point)
{
    return 100 * IsNegative(Point.X) + 10 * IsNegative(Point.Y) + IsNegative(Point.Z);
}

bool UGrassRendering::IsInsideRegion(FVector Point, int32 Width, int32 Height) const
{
    return Point.X >= 0.0f && Point.X < static_cast<float>(Width) && Point.Y >= 0.0f &&
           Point.Y < static_cast<float>(Height);
}
