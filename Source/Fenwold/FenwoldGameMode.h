// The game's game mode: the third-person pawn Blueprint is the default pawn.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

UCLASS(minimalapi)
class AFenwoldGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    /** Looks the Blueprint up once per process; without it the base's default pawn class stays. */
    AFenwoldGameMode();
};
