// What the header tool would generate for the module's headers: package "/Script/Fenwold", one block per class in
// declaration order.
#include "Camera/CameraComponent.h"
#include "FenwoldCharacter.h"
#include "FenwoldGameMode.h"
#include "GameFramework/SpringArmComponent.h"
#include "UObject/ReflectionRegistration.h"

#define FENWOLD_PACKAGE TEXT("/Script/Fenwold")

using namespace UE::PropertySpecifiers;

// UCLASS(config = Game) class AFenwoldCharacter : public ACharacter
UE_REGISTER_CLASS(AFenwoldCharacter, FENWOLD_PACKAGE, TEXT("FenwoldCharacter"), CLASS_HasInstancedReference)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("CameraBoom"), &AFenwoldCharacter::CameraBoom,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private)
        .Property(TEXT("FollowCamera"), &AFenwoldCharacter::FollowCamera,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private)
        .Property(TEXT("BaseTurnRate"), &AFenwoldCharacter::BaseTurnRate, VisibleAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("BaseLookUpRate"), &AFenwoldCharacter::BaseLookUpRate,
                  VisibleAnywhere | BlueprintReadOnly | Public);
}

// UCLASS(minimalapi) class AFenwoldGameMode : public AGameModeBase
UE_REGISTER_CLASS(AFenwoldGameMode, FENWOLD_PACKAGE, TEXT("FenwoldGameMode"), CLASS_MinimalAPI) {}
