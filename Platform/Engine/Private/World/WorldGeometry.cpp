/*
 * Places a mesh's local bounds in the world as an oriented box for the geometry library.
 */
#include "World/WorldGeometry.h"

#include "Engine/StaticMesh.h"

namespace fenwold::engine
{
OrientedBox MeshBox(const UStaticMesh& Mesh, const FTransform& Transform)
{
    const FBox Bounds = Mesh.GetBoundingBox();
    return OrientedBox(ToVec3(Bounds.Min), ToVec3(Bounds.Max), ToGeometryTransform(Transform));
}
} // namespace fenwold::engine
