// Engine layer: UHierarchicalInstancedStaticMeshComponent, instances sorted into a render tree of clusters.
// [x] the render tree built on demand: by BuildTreeIfOutdated, at registration, and at the end of a frame after
//     instances changed; GetNumRenderInstances counts the instances in the built tree, so it lags behind
//     AddInstance until the next build; ClearInstances empties both
// [ ] asynchronous builds, occlusion, LOD of clusters, removal of single instances
#pragma once

#include "Components/InstancedStaticMeshComponent.h"

class UHierarchicalInstancedStaticMeshComponent : public UInstancedStaticMeshComponent
{
    GENERATED_BODY()
public:
    UHierarchicalInstancedStaticMeshComponent();
    explicit UHierarchicalInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UHierarchicalInstancedStaticMeshComponent)

    /** The instances sorted into the tree at its last build (0 before the first). */
    int32 GetNumRenderInstances() const override;

    /** Builds the tree now when instances changed since its last build, or always with ForceUpdate; Async is
     *  accepted and the build runs at once. True when it built. */
    bool BuildTreeIfOutdated(bool Async, bool ForceUpdate);
    bool IsTreeFullyBuilt() const;

protected:
    void CreateRenderState_Concurrent() override;
};
