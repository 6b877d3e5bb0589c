// Conversions between the engine's math types and the geometry library's.
#pragma once

#include "CoreMinimal.h"
#include "Geometry/GeometryMath.h"
#include "Geometry/OrientedBox.h"

class UStaticMesh;

namespace fenwold::engine
{
inline Vec3 ToVec3(const FVector& V)
{
    return {V.X, V.Y, V.Z};
}

inline FVector ToVector(Vec3 V)
{
    return FVector(V.x, V.y, V.z);
}

inline Transform ToGeometryTransform(const FTransform& T)
{
    const FQuat Q = T.GetRotation();
    return {{Q.X, Q.Y, Q.Z, Q.W}, ToVec3(T.GetTranslation()), ToVec3(T.GetScale3D())};
}

inline FTransform ToTransform(const Transform& T)
{
    return FTransform(FQuat(T.rotation.x, T.rotation.y, T.rotation.z, T.rotation.w), ToVector(T.translation),
                      ToVector(T.scale));
}

/** The mesh's bounding box placed by Transform. */
OrientedBox MeshBox(const UStaticMesh& Mesh, const FTransform& Transform);
} // namespace fenwold::engine
