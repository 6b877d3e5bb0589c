/*
 * Picks the default pawn class: the third-person Blueprint when the finder has it, else the one
 * the base constructor left.
 */
#include "FenwoldGameMode.h"

#include "GameFramework/Pawn.h"
#include "UObject/ConstructorHelpers.h"

AFenwoldGameMode::AFenwoldGameMode() : AGameModeBase(FObjectInitializer::Get())
{
    static ConstructorHelpers::FClassFinder<APawn> PlayerPawnBPClass(
        TEXT("/Game/ThirdPersonCPP/Blueprints/ThirdPersonCharacter"));
    if (PlayerPawnBPClass.Class != NULL)
    {
        DefaultPawnClass = PlayerPawnBPClass.Class;
    }
}
