/*
 * Holds material overrides by element index and marks render state dirty when one changes. The
 * array grows on demand, and a null entry means no override.
 */
#include "Components/MeshComponent.h"

#include "Materials/MaterialInterface.h"

UMeshComponent::UMeshComponent() : UMeshComponent(FObjectInitializer::Get()) {}

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer) : UPrimitiveComponent(ObjectInitializer)
{
    CastShadow = true;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        return;
    }
    // Setting element 3 on an empty array makes four entries, with 0 to 2 null.
    if (ElementIndex >= OverrideMaterials.Num())
    {
        OverrideMaterials.SetNumZeroed(ElementIndex + 1);
    }
    // Setting the same material again costs no render update.
    if (OverrideMaterials[ElementIndex] != Material)
    {
        OverrideMaterials[ElementIndex] = Material;
        MarkRenderStateDirty();
    }
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UMeshComponent)
