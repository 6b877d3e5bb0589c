/*
 * Turns a player's raw input into control rotation and gives the pawn its input component. Key,
 * axis and touch events are handed to PlayerInput as they arrive. Each tick then processes the
 * stack of input components and applies the gathered RotationInput to the control rotation and the
 * pawn. PostInitializeComponents creates PlayerInput if it is missing; events that find none are
 * answered with false.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

namespace
{
/** The camera manager's default pitch limits, in degrees. */
constexpr float ViewPitchMin = -89.9f;
constexpr float ViewPitchMax = 89.9f;

// Angles are normalized before the clamp, since a pitch of 350 means -10. Clamped directly, it
// would jump to 89.9.
FRotator LimitViewRotation(const FRotator& Rotation)
{
    return FRotator(FMath::Clamp(FRotator::NormalizeAxis(Rotation.Pitch), ViewPitchMin, ViewPitchMax),
                    FRotator::NormalizeAxis(Rotation.Yaw), FRotator::NormalizeAxis(Rotation.Roll));
}
} // namespace

APlayerController::APlayerController() : APlayerController(FObjectInitializer::Get()) {}

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : AController(ObjectInitializer)
{
    bIsPlayerController = true;
}

void APlayerController::PostInitializeComponents()
{
    AController::PostInitializeComponents();
    InitInputSystem();
}

void APlayerController::InitInputSystem()
{
    // Existing objects are kept here and in SetupInputComponent, so calling this again creates
    // nothing new.
    if (!PlayerInput)
    {
        PlayerInput = NewObject<UPlayerInput>(this, FName(TEXT("PlayerInput0")));
    }
    SetupInputComponent();
}

void APlayerController::SetupInputComponent()
{
    if (!InputComponent)
    {
        InputComponent = NewObject<UInputComponent>(this, FName(TEXT("PC_InputComponent0")));
        InputComponent->RegisterComponent();
    }
}

void APlayerController::AddYawInput(float Val)
{
    // Adds up until UpdateRotation uses it: with a yaw scale of 2, two calls with 1 turn the view
    // by 4 degrees. While look input is ignored, the call adds zero. Pitch and roll follow the
    // same pattern.
    RotationInput.Yaw += !IsLookInputIgnored() ? Val * InputYawScale : 0.f;
}

void APlayerController::AddPitchInput(float Val)
{
    RotationInput.Pitch += !IsLookInputIgnored() ? Val * InputPitchScale : 0.f;
}

void APlayerController::AddRollInput(float Val)
{
    RotationInput.Roll += !IsLookInputIgnored() ? Val * InputRollScale : 0.f;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
    return PlayerInput && PlayerInput->InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool APlayerController::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
    return PlayerInput && PlayerInput->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
}

bool APlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation)
{
    return PlayerInput && PlayerInput->InputTouch(Handle, Type, TouchLocation);
}

void APlayerController::Tick(float DeltaSeconds)
{
    PlayerTick(DeltaSeconds);
    AController::Tick(DeltaSeconds);
}

void APlayerController::PlayerTick(float DeltaTime)
{
    // Input comes first, so look input added by its bindings turns the view in this same tick.
    ProcessPlayerInput(DeltaTime, false);
    UpdateRotation(DeltaTime);
}

// Lists the pawn's main input component, then its other ones, then the controller's own. Without a
// pawn only the controller's own is listed.
void APlayerController::BuildInputStack(TArray<UInputComponent*>& InputStack)
{
    if (APawn* ControlledPawn = GetPawn())
    {
        if (ControlledPawn->InputComponent)
        {
            InputStack.Add(ControlledPawn->InputComponent);
        }
        TArray<UInputComponent*> PawnInputComponents;
        ControlledPawn->GetComponents(PawnInputComponents);
        for (UInputComponent* Component : PawnInputComponents)
        {
            // The main component was already added above and would otherwise be processed twice.
            // Components marked for destruction are left out.
            if (Component != ControlledPawn->InputComponent && !Component->IsPendingKill())
            {
                InputStack.Add(Component);
            }
        }
    }
    if (InputComponent)
    {
        InputStack.Add(InputComponent);
    }
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
    if (!PlayerInput)
    {
        return;
    }
    TArray<UInputComponent*> InputStack;
    BuildInputStack(InputStack);
    PlayerInput->ProcessInputStack(InputStack, DeltaTime, bGamePaused);
}

void APlayerController::UpdateRotation(float DeltaTime)
{
    // The sum is limited, not the input alone: pitch 80 plus an input of 15 gives 95, which is cut
    // to 89.9.
    const FRotator ViewRotation = LimitViewRotation(GetControlRotation() + RotationInput);
    // Cleared once used; otherwise the same input would turn the view again every tick.
    RotationInput = FRotator::ZeroRotator;
    SetControlRotation(ViewRotation);
    if (APawn* const ControlledPawn = GetPawn())
    {
        // The pawn gets the limited rotation, so body and view agree on the axes it follows.
        ControlledPawn->FaceRotation(ViewRotation, DeltaTime);
    }
}

// Without a pawn, the controller's own location and control rotation are used. Otherwise a camera
// component on the pawn takes precedence over the pawn's eye view point.
void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    const APawn* ControlledPawn = GetPawn();
    if (!ControlledPawn)
    {
        OutLocation = GetActorLocation();
        OutRotation = GetControlRotation();
        return;
    }
    if (UCameraComponent* Camera = ControlledPawn->FindComponentByClass<UCameraComponent>())
    {
        FMinimalViewInfo View;
        // A delta time of zero asks for the view without any time passing.
        Camera->GetCameraView(0.f, View);
        OutLocation = View.Location;
        OutRotation = View.Rotation;
        return;
    }
    ControlledPawn->GetActorEyesViewPoint(OutLocation, OutRotation);
}

void APlayerController::OnPossess(APawn* InPawn)
{
    if (TakePawn(InPawn))
    {
        // PawnClientRestart reads the pawn's Controller, so it has to come after the pawn is
        // taken, and it is skipped when TakePawn reports failure.
        InPawn->PawnClientRestart();
    }
}
