/*
 * Joins a controller to a body in the world. Movement input adds up in ControlInputVector until it
 * is consumed, passing through the pawn's movement component if there is one. Look input goes to
 * the local player controller instead, and its control rotation comes back through GetViewRotation
 * and FaceRotation. PossessedBy must run before PawnClientRestart, which reads Controller to
 * decide whether to create an input component; UnPossessed removes that component and clears the
 * pending input.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ObjectTable.h"

namespace
{
/** The player controller that possesses Pawn locally, or null. */
APlayerController* LocalPlayerControllerOf(const APawn& Pawn)
{
    AController* Controller = Pawn.GetController();
    return Controller && Controller->IsLocalPlayerController() ? Cast<APlayerController>(Controller) : nullptr;
}

/** The engine's name for the component, unless an earlier possession's component still holds it. */
FName PlayerInputComponentName(APawn* Pawn)
{
    const FName Name(TEXT("PawnInputComponent0"));
    // A component removed by DestroyPlayerInputComponent is only marked for destruction and can
    // still hold the name under this pawn. Possessing the pawn again before it is gone therefore
    // needs a unique name.
    if (!fenwold::engine::FObjectTable::Get().FindExact(Pawn, Name))
    {
        return Name;
    }
    return MakeUniqueObjectName(Pawn, UInputComponent::StaticClass(), FName(TEXT("PawnInputComponent")));
}
} // namespace

APawn::APawn() : APawn(FObjectInitializer::Get()) {}

APawn::APawn(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    return FindComponentByClass<UPawnMovementComponent>();
}

// Either route ends in Internal_AddMovementInput, where calls add up: direction (1, 0, 0) at scale
// 0.5, added twice, leaves (1, 0, 0) pending. A movement component without a PawnOwner drops the
// input.
void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->AddInputVector(WorldDirection * ScaleValue, bForce);
    }
    else
    {
        Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
    }
}

FVector APawn::ConsumeMovementInputVector()
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        return MovementComponent->ConsumeInputVector();
    }
    return Internal_ConsumeMovementInputVector();
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
    // Forced input is added even while the controller ignores movement.
    if (bForce || !IsMoveInputIgnored())
    {
        ControlInputVector += WorldAccel;
    }
}

FVector APawn::Internal_ConsumeMovementInputVector()
{
    // The consumed value stays readable as the last input. A second call with no new input in
    // between returns zero and also overwrites the last input with zero.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
    // A pawn without a controller accepts movement input.
    return Controller && Controller->IsMoveInputIgnored();
}

// Zero input is skipped before the controller is looked up, and input is dropped unless a local
// player controller possesses the pawn. Pitch and roll below work the same way.
void APawn::AddControllerYawInput(float Val)
{
    APlayerController* Player = Val != 0.f ? LocalPlayerControllerOf(*this) : nullptr;
    if (Player)
    {
        Player->AddYawInput(Val);
    }
}

void APawn::AddControllerPitchInput(float Val)
{
    APlayerController* Player = Val != 0.f ? LocalPlayerControllerOf(*this) : nullptr;
    if (Player)
    {
        Player->AddPitchInput(Val);
    }
}

void APawn::AddControllerRollInput(float Val)
{
    APlayerController* Player = Val != 0.f ? LocalPlayerControllerOf(*this) : nullptr;
    if (Player)
    {
        Player->AddRollInput(Val);
    }
}

FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

// Unlike GetControlRotation, which gives zero without a controller, this falls back to the
// direction the pawn itself faces.
FRotator APawn::GetViewRotation() const
{
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
    // The eye height is added along the world's Z axis, so tilting the pawn does not shift the
    // view point sideways.
    return GetActorLocation() + FVector(0.f, 0.f, BaseEyeHeight);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetPawnViewLocation();
    OutRotation = GetViewRotation();
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    return Controller && Controller->IsPlayerController();
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    DestroyPlayerInputComponent();
    // The result is thrown away on purpose: input left over from this controller must not move the
    // pawn under the next one.
    ConsumeMovementInputVector();
}

void APawn::Restart()
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
    }
    ConsumeMovementInputVector();
}

// Restart runs for any controller, but an input component is made only for a local player and only
// if there is none yet. Calling this twice therefore does not bind the pawn's input twice.
void APawn::PawnClientRestart()
{
    Restart();
    if (!LocalPlayerControllerOf(*this) || InputComponent)
    {
        return;
    }
    InputComponent = CreatePlayerInputComponent();
    if (InputComponent)
    {
        // Bindings are set up first, so the component is already complete when it is registered.
        SetupPlayerInputComponent(InputComponent);
        InputComponent->RegisterComponent();
    }
}

// Each axis without its flag keeps the actor's current value. With only the yaw flag set, control
// rotation (10, 90, 0) on an actor at (0, 45, 0) gives (0, 90, 0). With no flag set the actor is
// not touched at all.
void APawn::FaceRotation(FRotator NewControlRotation, float)
{
    if (!(bUseControllerRotationPitch || bUseControllerRotationYaw || bUseControllerRotationRoll))
    {
        return;
    }
    const FRotator CurrentRotation = GetActorRotation();
    if (!bUseControllerRotationPitch)
    {
        NewControlRotation.Pitch = CurrentRotation.Pitch;
    }
    if (!bUseControllerRotationYaw)
    {
        NewControlRotation.Yaw = CurrentRotation.Yaw;
    }
    if (!bUseControllerRotationRoll)
    {
        NewControlRotation.Roll = CurrentRotation.Roll;
    }
    SetActorRotation(NewControlRotation);
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    return NewObject<UInputComponent>(this, PlayerInputComponentName(this));
}

void APawn::DestroyPlayerInputComponent()
{
    UInputComponent* Component = InputComponent;
    if (!Component)
    {
        return;
    }
    // The field is cleared before the teardown, so code reached from EndPlay or unregistering no
    // longer finds the component through the pawn, and a later PawnClientRestart creates a new
    // one.
    InputComponent = nullptr;
    if (Component->HasBegunPlay())
    {
        Component->EndPlay(EEndPlayReason::Destroyed);
    }
    Component->UnregisterComponent();
    RemoveOwnedComponent(Component);
    Component->MarkPendingKill();
}

void APawn::Destroyed()
{
    // The controller is told while the pawn is still linked to it, before the base class carries
    // on with the destruction.
    if (Controller)
    {
        Controller->PawnPendingDestroy(this);
    }
    AActor::Destroyed();
}
