/*
 * Places one mesh many times, each instance with its own transform relative to the component and
 * its own collision box. The transforms live in an InstanceStore. Single additions extend the
 * existing shapes, while clearing or moving the component rebuilds them from the store.
 */
#include "Components/InstancedStaticMeshComponent.h"

#include "Engine/StaticMesh.h"
#include "Geometry/InstanceStore.h"
#include "World/WorldCollision.h"
#include "World/WorldGeometry.h"

using fenwold::engine::MeshBox;
using fenwold::engine::ToGeometryTransform;
using fenwold::engine::ToTransform;

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent()
    : UInstancedStaticMeshComponent(FObjectInitializer::Get())
{
}

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UStaticMeshComponent(ObjectInitializer), Instances(std::make_unique<fenwold::engine::InstanceStore>())
{
}

// Defaulted here, where InstanceStore is a complete type, as the unique_ptr needs to delete it.
UInstancedStaticMeshComponent::~UInstancedStaticMeshComponent() = default;

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform)
{
    const auto Index = static_cast<int32>(Instances->Add(ToGeometryTransform(InstanceTransform)));
    // Adds just the new box instead of rebuilding all of them. Without physics state nothing is
    // added now; AddCollisionShapes() covers the instance when that state is created.
    if (HasValidPhysicsState() && !bDisableCollision && StaticMesh)
    {
        if (const auto Collision = GetShapesCollision())
        {
            KeepShape(Collision->AddBox(MeshBox(*StaticMesh, InstanceTransform * GetComponentTransform()), this));
        }
    }
    MarkRenderStateDirty();
    return Index;
}

int32 UInstancedStaticMeshComponent::GetInstanceCount() const
{
    return static_cast<int32>(Instances->Count());
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform,
                                                         bool bWorldSpace) const
{
    // A negative index is refused before the cast, which would turn -1 into a huge unsigned value.
    // On failure the output is left untouched.
    const fenwold::engine::Transform* Found =
        InstanceIndex >= 0 ? Instances->Find(static_cast<std::size_t>(InstanceIndex)) : nullptr;
    if (!Found)
    {
        return false;
    }
    // The instance transform applies first and the component's second, the same order the
    // collision boxes use.
    OutInstanceTransform = bWorldSpace ? ToTransform(*Found) * GetComponentTransform() : ToTransform(*Found);
    return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
    // The store must be empty before physics is recreated, or the old boxes would be added again.
    Instances->Clear();
    if (HasValidPhysicsState())
    {
        RecreatePhysicsState();
    }
    MarkRenderStateDirty();
}

// Gives one box per instance in store order, or none when collision is disabled or there is no
// mesh.
std::vector<uint32> UInstancedStaticMeshComponent::AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const
{
    std::vector<uint32> Shapes;
    if (bDisableCollision || !StaticMesh)
    {
        return Shapes;
    }
    const fenwold::engine::InstanceBlocks& Transforms = Instances->Transforms();
    Shapes.reserve(Transforms.Size());
    for (std::size_t I = 0; I < Transforms.Size(); ++I)
    {
        Shapes.push_back(
            Collision.AddBox(MeshBox(*StaticMesh, ToTransform(Transforms[I]) * GetComponentTransform()), this));
    }
    return Shapes;
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UInstancedStaticMeshComponent)
