// Engine layer: UInstancedStaticMeshComponent, one static mesh drawn at many transforms.
// [x] AddInstance (amortised constant time, transforms relative to the component), GetInstanceCount,
//     GetInstanceTransform (relative or world), ClearInstances, GetNumRenderInstances (every instance),
//     InstanceStartCullDistance / InstanceEndCullDistance; instances stored compactly (40 bytes each); unless
//     bDisableCollision is set, each instance blocks traces with the mesh's box under its transform
// [ ] removing or updating single instances, per-instance custom data, instance selection
#pragma once

#include "Components/StaticMeshComponent.h"

#include <memory>

namespace fenwold::engine
{
class InstanceStore;
}

class UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    GENERATED_BODY()
public:
    UInstancedStaticMeshComponent();
    explicit UInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UInstancedStaticMeshComponent)
    ~UInstancedStaticMeshComponent() override;

    /** Distance from the camera at which instances start to fade out (0: never). */
    int32 InstanceStartCullDistance = 0;
    /** Distance at which instances are gone (0: never). */
    int32 InstanceEndCullDistance = 0;
    /** Instances get no blocking shapes; set it before registration (or re-register). */
    bool bDisableCollision = false;

    /** The new instance's index; InstanceTransform is relative to the component. */
    virtual int32 AddInstance(const FTransform& InstanceTransform);
    int32 GetInstanceCount() const;
    /** False, leaving OutInstanceTransform alone, for an index that names no instance. */
    bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace = false) const;
    virtual void ClearInstances();
    /** The instances the renderer draws: all of them. */
    virtual int32 GetNumRenderInstances() const { return GetInstanceCount(); }

    /** For the layer's pictures. */
    fenwold::engine::InstanceStore& GetInstanceStore() const { return *Instances; }

protected:
    std::vector<uint32> AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const override;

private:
    std::unique_ptr<fenwold::engine::InstanceStore> Instances;
};
