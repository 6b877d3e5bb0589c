/*
 * Stores a sphere's radius and keeps it from being negative.
 */
#include "Components/SphereComponent.h"

USphereComponent::USphereComponent() : USphereComponent(FObjectInitializer::Get()) {}

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer) : UShapeComponent(ObjectInitializer) {}

void USphereComponent::InitSphereRadius(float InSphereRadius)
{
    SphereRadius = FMath::Max(0.f, InSphereRadius);
}

// Shares the lower limit with InitSphereRadius, so -5 becomes 0, and also marks the render state
// for an update. The second argument is unused.
void USphereComponent::SetSphereRadius(float InSphereRadius, bool)
{
    InitSphereRadius(InSphereRadius);
    MarkRenderStateDirty();
}
