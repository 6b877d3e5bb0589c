#include "World/WorldGeometry.h"

#include "Engine/StaticMesh.h"

namespace UE::Private
{
fenwold::geometry::OrientedBox MeshBox(const UStaticMesh& Mesh, const FTransform& Transform)
{
    const FBox Bounds = Mesh.GetBoundingBox();
    return fenwold::geometry::OrientedBox(ToVec3(Bounds.Min), ToVec3(Bounds.Max), ToGeometryTransform(Transform));
}
} // namespace UE::Private
