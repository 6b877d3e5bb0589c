/*
 * Shows a single mesh and gives it one collision box. Changing the mesh rebuilds the box and marks
 * render state dirty.
 */
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"
#include "World/WorldCollision.h"
#include "World/WorldGeometry.h"

UStaticMeshComponent::UStaticMeshComponent() : UStaticMeshComponent(FObjectInitializer::Get()) {}

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Returns false for the mesh already set, and nothing is rebuilt.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    if (HasValidPhysicsState())
    {
        RecreatePhysicsState();
    }
    MarkRenderStateDirty();
    return true;
}

std::vector<uint32> UStaticMeshComponent::AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const
{
    // Physics state still counts as created with no shapes, so a mesh set later gets its box
    // through the rebuild.
    if (!StaticMesh)
    {
        return {};
    }
    return {Collision.AddBox(fenwold::engine::MeshBox(*StaticMesh, GetComponentTransform()), this)};
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UStaticMeshComponent)
