/*
 * Fills in the view from the component's own placement and lens settings, first turning the
 * component to the pawn's view rotation if that is enabled and a local player controls the pawn.
 */
#include "Camera/CameraComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

UCameraComponent::UCameraComponent() : UCameraComponent(FObjectInitializer::Get()) {}

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer) : USceneComponent(ObjectInitializer) {}

void UCameraComponent::GetCameraView(float, FMinimalViewInfo& DesiredView)
{
    if (bUsePawnControlRotation)
    {
        const APawn* OwningPawn = Cast<APawn>(GetOwner());
        const AController* OwningController = OwningPawn ? OwningPawn->GetController() : nullptr;
        if (OwningController && OwningController->IsLocalPlayerController())
        {
            const FRotator PawnViewRotation = OwningPawn->GetViewRotation();
            // Skips the transform update while the rotation already matches.
            if (!PawnViewRotation.Equals(GetComponentRotation()))
            {
                // Turns the component itself, so the rotation read below is the new one.
                SetWorldRotation(PawnViewRotation);
            }
        }
    }
    DesiredView.Location = GetComponentLocation();
    DesiredView.Rotation = GetComponentRotation();
    DesiredView.FOV = FieldOfView;
    DesiredView.AspectRatio = AspectRatio;
}
