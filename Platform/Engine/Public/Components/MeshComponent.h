// Engine layer: UMeshComponent, a primitive drawn with materials.
// [x] SetMaterial / GetMaterial per element (an override, else the mesh's own: none here), GetNumMaterials,
//     OverrideMaterials; meshes cast shadows by default
// [ ] material slots by name, dynamic material creation helpers
#pragma once

#include "Components/PrimitiveComponent.h"

class UMaterialInterface;

class UMeshComponent : public UPrimitiveComponent
{
    GENERATED_BODY()
public:
    UMeshComponent();
    explicit UMeshComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UMeshComponent)

    /** Per element; null entries use the mesh's material. */
    TArray<UMaterialInterface*> OverrideMaterials;

    /** Sets the override of element ElementIndex (the list grows as needed); a negative index does nothing. */
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    /** The override of the element, else the mesh's material for it; null when neither is there. */
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
};
