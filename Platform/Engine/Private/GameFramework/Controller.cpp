/*
 * Ties a controller to the pawn it drives and keeps both sides of the link in step. Possess leads
 * to TakePawn, which first frees the controller's former pawn and the new pawn's former
 * controller, then links the pair; only after that is the pawn restarted. Destroying either side
 * ends the link through UnPossess.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/Character.h"

DEFINE_LOG_CATEGORY_STATIC(LogController, Log, All);

AController::AController() : AController(FObjectInitializer::Get()) {}

AController::AController(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    TransformComponent = CreateDefaultSubobject<USceneComponent>(TEXT("TransformComponent0"));
    RootComponent = TransformComponent;
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
    ControlRotation = NewRotation;
}

void AController::SetPawn(APawn* InPawn)
{
    Pawn = InPawn;
    // Null for a pawn that is not a character; set here together with Pawn so that the two never
    // disagree.
    Character = Cast<ACharacter>(InPawn);
}

void AController::Possess(APawn* InPawn)
{
    OnPossess(InPawn);
}

void AController::UnPossess()
{
    OnUnPossess();
}

bool AController::TakePawn(APawn* InPawn)
{
    if (Pawn && Pawn != InPawn)
    {
        UnPossess();
    }
    if (!InPawn)
    {
        return false;
    }
    if (InPawn->IsPendingKillPending())
    {
        UE_LOG(LogController, Warning, TEXT("%s cannot possess %s: it is being destroyed"), *GetName(),
               *InPawn->GetName());
        return false;
    }
    if (InPawn->Controller)
    {
        InPawn->Controller->UnPossess();
    }
    InPawn->PossessedBy(this);
    SetPawn(InPawn);
    // The view starts out where the pawn already faces instead of jumping to the old control
    // rotation.
    SetControlRotation(InPawn->GetActorRotation());
    return true;
}

void AController::OnPossess(APawn* InPawn)
{
    if (TakePawn(InPawn))
    {
        InPawn->Restart();
    }
}

void AController::OnUnPossess()
{
    if (Pawn)
    {
        // The pawn is told while Pawn still points to it.
        Pawn->UnPossessed();
        SetPawn(nullptr);
    }
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
    if (InPawn == Pawn)
    {
        UnPossess();
    }
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // A count, not a flag: two requests to ignore input need two releases, and a surplus release
    // stays at zero.
    IgnoreMoveInput = static_cast<uint8>(FMath::Max(IgnoreMoveInput + (bNewMoveInput ? 1 : -1), 0));
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
    IgnoreLookInput = static_cast<uint8>(FMath::Max(IgnoreLookInput + (bNewLookInput ? 1 : -1), 0));
}

void AController::Destroyed()
{
    UnPossess();
    AActor::Destroyed();
}
