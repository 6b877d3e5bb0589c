/*
 * Gives the world its game mode and logs the local player in through it. SetGameMode has to
 * succeed first, since SpawnPlayActor gets the controller from the game mode's Login and then
 * passes it to PostLogin.
 */
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);

bool UWorld::SetGameMode(TSubclassOf<AGameModeBase> GameModeClass)
{
    // The game mode in place stays; a second call changes nothing and returns false.
    if (AuthorityGameMode)
    {
        UE_LOG(LogSpawn, Warning, TEXT("The world %s has the game mode %s already"), *GetName(),
               *AuthorityGameMode->GetName());
        return false;
    }
    if (!GameModeClass)
    {
        // The raw class can be set even though the test above failed, so the warning can name the
        // refused class.
        UE_LOG(LogSpawn, Warning, TEXT("SetGameMode failed: %s is not a game mode class"),
               GameModeClass.GetRaw() ? *GameModeClass.GetRaw()->GetName() : TEXT("None"));
        return false;
    }
    FActorSpawnParameters SpawnInfo;
    SpawnInfo.ObjectFlags |= RF_Transient;
    // A refused spawn leaves this null, so SetGameMode can be tried again.
    AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(GameModeClass, nullptr, nullptr, SpawnInfo));
    return AuthorityGameMode != nullptr;
}

APlayerController* UWorld::SpawnPlayActor()
{
    if (!AuthorityGameMode)
    {
        UE_LOG(LogSpawn, Warning, TEXT("Login failed: the world %s has no game mode"), *GetName());
        return nullptr;
    }
    FString Error;
    APlayerController* NewPlayerController = AuthorityGameMode->Login(FString(), Error);
    if (!NewPlayerController)
    {
        UE_LOG(LogSpawn, Warning, TEXT("Login failed: %s"), *Error);
        return nullptr;
    }
    UE_LOG(LogSpawn, Log, TEXT("%s got player %s"), *NewPlayerController->GetName(), TEXT("LocalPlayer"));
    AuthorityGameMode->PostLogin(NewPlayerController);
    return NewPlayerController;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    TActorIterator<APlayerController> It(this);
    return It ? *It : nullptr;
}
