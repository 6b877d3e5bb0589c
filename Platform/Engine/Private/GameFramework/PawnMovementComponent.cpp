/*
 * Connects a movement component to the pawn whose component it moves. The input vector itself
 * lives in the pawn, and the methods here only forward to it. SetUpdatedComponent sets PawnOwner;
 * while that is null, added input is dropped and the vector getters return zero.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "GameFramework/Pawn.h"

DEFINE_LOG_CATEGORY_STATIC(LogPawnMovement, Log, All);

UPawnMovementComponent::UPawnMovementComponent() : UPawnMovementComponent(FObjectInitializer::Get()) {}

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UMovementComponent(ObjectInitializer)
{
}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    // The pawn is taken from the owner of the updated component, not from the owner of this
    // movement component.
    APawn* NewPawnOwner = NewUpdatedComponent ? Cast<APawn>(NewUpdatedComponent->GetOwner()) : nullptr;
    if (NewUpdatedComponent && !NewPawnOwner)
    {
        UE_LOG(LogPawnMovement, Error, TEXT("%s can only update a component of a pawn: %s is not one"), *GetName(),
               *NewUpdatedComponent->GetName());
        // A rejected target is handled like null, so UpdatedComponent and PawnOwner end up null
        // together.
        NewUpdatedComponent = nullptr;
    }
    UMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    PawnOwner = NewPawnOwner;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        // The Internal_ function is needed here: AddMovementInput would look up the pawn's
        // movement component and call back into this method without end.
        PawnOwner->Internal_AddMovementInput(WorldVector, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->Internal_GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
    return PawnOwner ? PawnOwner->Internal_GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    return PawnOwner ? PawnOwner->Internal_ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
    return PawnOwner ? PawnOwner->IsMoveInputIgnored() : false;
}
