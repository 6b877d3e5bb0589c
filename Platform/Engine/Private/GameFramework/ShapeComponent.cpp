/*
 * Reduces a component scale that may differ by axis to one factor for the whole shape.
 */
#include "Components/ShapeComponent.h"

UShapeComponent::UShapeComponent() : UShapeComponent(FObjectInitializer::Get()) {}

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer) : UPrimitiveComponent(ObjectInitializer)
{
}

float UShapeComponent::GetShapeScale() const
{
    const FVector Scale = GetComponentScale();
    // The smallest magnitude counts and mirroring is ignored: (2, -1, 3) gives 1.
    return FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
}
