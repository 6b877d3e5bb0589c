/*
 * Keeps the render tree of the instance store current. The tree is rebuilt when render state is
 * created, not when an instance is added, so a batch of additions marked dirty together costs one
 * build.
 */
#include "Components/HierarchicalInstancedStaticMeshComponent.h"

#include "Geometry/InstanceStore.h"

UHierarchicalInstancedStaticMeshComponent::UHierarchicalInstancedStaticMeshComponent()
    : UHierarchicalInstancedStaticMeshComponent(FObjectInitializer::Get())
{
}

UHierarchicalInstancedStaticMeshComponent::UHierarchicalInstancedStaticMeshComponent(
    const FObjectInitializer& ObjectInitializer)
    : UInstancedStaticMeshComponent(ObjectInitializer)
{
}

int32 UHierarchicalInstancedStaticMeshComponent::GetNumRenderInstances() const
{
    return static_cast<int32>(GetInstanceStore().RenderInstanceCount());
}

// Returns true only when a build ran. The first argument has no effect; ForceUpdate rebuilds even
// a current tree.
bool UHierarchicalInstancedStaticMeshComponent::BuildTreeIfOutdated(bool, bool ForceUpdate)
{
    fenwold::engine::InstanceStore& Store = GetInstanceStore();
    if (!ForceUpdate && !Store.IsRenderTreeOutdated())
    {
        return false;
    }
    Store.BuildRenderTree();
    return true;
}

bool UHierarchicalInstancedStaticMeshComponent::IsTreeFullyBuilt() const
{
    return !GetInstanceStore().IsRenderTreeOutdated();
}

void UHierarchicalInstancedStaticMeshComponent::CreateRenderState_Concurrent()
{
    UInstancedStaticMeshComponent::CreateRenderState_Concurrent();
    // Not forced, so render state recreated for another reason, such as a new material, keeps a
    // current tree.
    BuildTreeIfOutdated(false, false);
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UHierarchicalInstancedStaticMeshComponent)
