// Engine layer: AGameModeBase, the rules of the game: which controller and pawn a joining player gets.
// [x] DefaultPawnClass (ADefaultPawn), PlayerControllerClass (APlayerController), Login (spawns the player
//     controller), PostLogin -> RestartPlayer -> FindPlayerStart (a player start with the given tag, else the
//     first player start; none: null after a warning, and the pawn spawns at the world's origin) ->
//     SpawnDefaultPawnFor (the default pawn class at the start's location and yaw) -> Possess, the control
//     rotation set to the start's rotation without roll; a pawn that cannot spawn: a warning, no pawn
// [ ] game sessions and login approval, game states and player states, spectators, match states, seamless
//     travel, pausing, HUD classes, options strings (read by nobody)
#pragma once

#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

class AController;
class APawn;
class APlayerController;

class AGameModeBase : public AInfo
{
    GENERATED_BODY()
public:
    AGameModeBase();
    explicit AGameModeBase(const FObjectInitializer& ObjectInitializer);

    /** The pawn each player gets. */
    TSubclassOf<APawn> DefaultPawnClass;
    /** The controller each player gets. */
    TSubclassOf<APlayerController> PlayerControllerClass;

    /** Spawns the player's controller; null with ErrorMessage set when it cannot. */
    virtual APlayerController* Login(const FString& Options, FString& ErrorMessage);
    /** The player has joined: it is (re)started. */
    virtual void PostLogin(APlayerController* NewPlayer);
    /** Gives the player a pawn at a player start (its own, or a new one) and possesses it. */
    virtual void RestartPlayer(AController* NewPlayer);
    /** The player start tagged IncomingName, else the first player start; null (after a warning) when the world
     *  has none. */
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = TEXT(""));
    /** A pawn of the default pawn class at the start's location and yaw (the world's origin without a start). */
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    UClass* GetDefaultPawnClassForController(AController* InController);
};
