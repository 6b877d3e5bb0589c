/*
 * Brings a player into the world. Login spawns a controller, and PostLogin takes one on to
 * RestartPlayer, which looks for a start spot, spawns a pawn if the controller has none, and has
 * the controller possess it. The two classes set in the constructor decide what gets spawned
 * unless they are changed later. A failed spawn comes back as null with a log entry, so results
 * must be tested before use.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameMode, Log, All);

AGameModeBase::AGameModeBase() : AGameModeBase(FObjectInitializer::Get()) {}

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : AInfo(ObjectInitializer)
{
    DefaultPawnClass = ADefaultPawn::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
}

APlayerController* AGameModeBase::Login(const FString&, FString& ErrorMessage)
{
    // Emptied first, so that text found here after the call comes from this login and not from an
    // earlier one.
    ErrorMessage.Empty();
    FActorSpawnParameters SpawnInfo;
    // Transient objects are left out when the level is saved, which suits a controller that exists
    // only for this session.
    SpawnInfo.ObjectFlags |= RF_Transient;
    UWorld* World = GetWorld();
    APlayerController* NewPlayer =
        World ? Cast<APlayerController>(World->SpawnActor(PlayerControllerClass, nullptr, nullptr, SpawnInfo))
              : nullptr;
    if (!NewPlayer)
    {
        UE_LOG(LogGameMode, Log, TEXT("Login: Couldn't spawn player controller of class %s"),
               PlayerControllerClass ? *PlayerControllerClass->GetName() : TEXT("NULL"));
        ErrorMessage = TEXT("Failed to spawn player controller");
    }
    return NewPlayer;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    RestartPlayer(NewPlayer);
}

// Does nothing for a null or dying controller. A controller that already has a pawn keeps it where
// it stands: the pawn is not moved to the start spot, but possession and control rotation are
// applied again.
void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer || NewPlayer->IsPendingKillPending())
    {
        return;
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    APawn* Pawn = NewPlayer->GetPawn();
    if (!Pawn && GetDefaultPawnClassForController(NewPlayer))
    {
        Pawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
    }
    if (!Pawn)
    {
        return;
    }
    NewPlayer->Possess(Pawn);
    const FRotator StartRotation = StartSpot ? StartSpot->GetActorRotation() : FRotator::ZeroRotator;
    // Set after Possess, so the start spot's direction is what remains. Roll is dropped to begin
    // with a level view: a spot at pitch 10, yaw 90, roll 5 gives 10, 90, 0.
    NewPlayer->SetControlRotation(FRotator(StartRotation.Pitch, StartRotation.Yaw, 0.f));
}

// The first start whose tag equals IncomingName is returned at once. With an empty name, or a name
// that matches nothing, the first start met by the iterator is used. Null means the level has no
// start, and the callers here then use the world's origin.
AActor* AGameModeBase::FindPlayerStart(AController*, const FString& IncomingName)
{
    UWorld* World = GetWorld();
    APlayerStart* FirstStart = nullptr;
    const FName IncomingTag = IncomingName.IsEmpty() ? FName(NAME_None) : FName(*IncomingName);
    for (TActorIterator<APlayerStart> It(World); It; ++It)
    {
        if (!IncomingTag.IsNone() && It->PlayerStartTag == IncomingTag)
        {
            return *It;
        }
        FirstStart = FirstStart ? FirstStart : *It;
    }
    if (!FirstStart)
    {
        UE_LOG(LogGameMode, Warning,
               TEXT("FindPlayerStart: PATHS NOT DEFINED or NO PLAYERSTART with positive rating: starting at the "
                    "world's origin"));
    }
    return FirstStart;
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    // Only yaw is taken over, so the pawn stands upright even on a tilted start: pitch 20, yaw 90
    // becomes pitch 0, yaw 90.
    const FRotator StartRotation(0.f, StartSpot ? StartSpot->GetActorRotation().Yaw : 0.f, 0.f);
    const FVector StartLocation = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    return SpawnDefaultPawnAtTransform(NewPlayer, FTransform(StartRotation, StartLocation));
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    FActorSpawnParameters SpawnInfo;
    SpawnInfo.ObjectFlags |= RF_Transient;
    UWorld* World = GetWorld();
    APawn* ResultPawn = World ? Cast<APawn>(World->SpawnActor(PawnClass, &SpawnTransform, SpawnInfo)) : nullptr;
    if (!ResultPawn)
    {
        UE_LOG(LogGameMode, Warning, TEXT("SpawnDefaultPawnAtTransform: Couldn't spawn Pawn of type %s at %s"),
               PawnClass ? *PawnClass->GetName() : TEXT("None"), *SpawnTransform.GetLocation().ToString());
    }
    return ResultPawn;
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController*)
{
    return DefaultPawnClass;
}
