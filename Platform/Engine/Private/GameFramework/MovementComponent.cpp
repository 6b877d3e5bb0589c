/*
 * Keeps the basic state of a movement component: which component it moves, the same component as a
 * primitive, and a velocity. Registration settles the target; moving it is left to other classes.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

namespace
{
/** The engine's default gravity, in units per second squared. */
constexpr float DefaultGravityZ = -980.f;
} // namespace

UMovementComponent::UMovementComponent() : UMovementComponent(FObjectInitializer::Get()) {}

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer) : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::OnRegister()
{
    UActorComponent::OnRegister();
    USceneComponent* NewUpdatedComponent = UpdatedComponent;
    // A component chosen beforehand wins; the owner's root is only the fallback, and only when
    // bAutoRegisterUpdatedComponent allows it.
    if (!NewUpdatedComponent && bAutoRegisterUpdatedComponent && GetOwner())
    {
        NewUpdatedComponent = GetOwner()->GetRootComponent();
    }
    SetUpdatedComponent(NewUpdatedComponent);
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    // Null if the new component is null or not a primitive. Both fields are set together so that
    // they cannot refer to different components.
    UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

void UMovementComponent::StopMovementImmediately()
{
    Velocity = FVector::ZeroVector;
}

float UMovementComponent::GetGravityZ() const
{
    return DefaultGravityZ;
}
