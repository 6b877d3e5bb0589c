/*
 * Stores the capsule's size and marks the render state dirty when it is changed through
 * SetCapsuleSize.
 */
#include "Components/CapsuleComponent.h"

UCapsuleComponent::UCapsuleComponent() : UCapsuleComponent(FObjectInitializer::Get()) {}

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer) : UShapeComponent(ObjectInitializer)
{
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(0.f, InRadius);
    // The half height includes the round cap, so it can't be below the radius: 50 and 30 become 50
    // and 50.
    CapsuleHalfHeight = FMath::Max(FMath::Max(0.f, InHalfHeight), CapsuleRadius);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    MarkRenderStateDirty();
}
