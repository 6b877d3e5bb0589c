/*
 * Builds the bounding box from two corners sorted per axis, so X values of 5 and -5 give -5 to 5.
 */
#include "Engine/StaticMesh.h"

FBox UStaticMesh::GetBoundingBox() const
{
    const FVector Low(FMath::Min(BoundsMin.X, BoundsMax.X), FMath::Min(BoundsMin.Y, BoundsMax.Y),
                      FMath::Min(BoundsMin.Z, BoundsMax.Z));
    const FVector High(FMath::Max(BoundsMin.X, BoundsMax.X), FMath::Max(BoundsMin.Y, BoundsMax.Y),
                       FMath::Max(BoundsMin.Z, BoundsMax.Z));
    return FBox(Low, High);
}
