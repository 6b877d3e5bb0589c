// Engine layer: UStaticMeshComponent, a primitive showing a static mesh.
// [x] SetStaticMesh / GetStaticMesh; the mesh's bounding box, under the component's transform, as the blocking
//     shape
// [ ] LODs, per-section materials of the mesh, lightmaps, complex collision apart from the box
#pragma once

#include "Components/MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
    GENERATED_BODY()
public:
    UStaticMeshComponent();
    explicit UStaticMeshComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UStaticMeshComponent)

    /** Changes the mesh (null: none), re-making the blocking shape and render state; false when it is the same. */
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    /** Set through SetStaticMesh; a change behind its back shows after the next registration. */
    UStaticMesh* StaticMesh = nullptr;

protected:
    std::vector<uint32> AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const override;
};
