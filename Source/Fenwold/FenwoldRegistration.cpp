// What the header tool would generate for the module's headers: package "/Script/Fenwold", one block per class in
// declaration order.
#include "Camera/CameraComponent.h"
#include "FenwoldCharacter.h"
#include "FenwoldGameMode.h"
#include "GameFramework/SpringArmComponent.h"
#include "UObject/ReflectionRegistration.h"

#define FENWOLD_PACKAGE TEXT("/Script/Fenwold")

namespace
{
// UPROPERTY(VisibleAnywhere, BlueprintReadOnly) of a component pointer in a private section: the component class
// adds ExportObject and InstancedReference.
constexpr uint64 VisibleComponentPrivate = CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly |
                                           CPF_EditConst | CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate;
// UPROPERTY(VisibleAnywhere, BlueprintReadOnly) in a public section.
constexpr uint64 VisiblePublic =
    CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_NativeAccessSpecifierPublic;
} // namespace

// UCLASS(config = Game) class AFenwoldCharacter : public ACharacter
UE_REGISTER_CLASS(AFenwoldCharacter, FENWOLD_PACKAGE, TEXT("FenwoldCharacter"), CLASS_HasInstancedReference)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("CameraBoom"), &AFenwoldCharacter::CameraBoom, VisibleComponentPrivate)
        .Property(TEXT("FollowCamera"), &AFenwoldCharacter::FollowCamera, VisibleComponentPrivate)
        .Property(TEXT("BaseTurnRate"), &AFenwoldCharacter::BaseTurnRate, VisiblePublic)
        .Property(TEXT("BaseLookUpRate"), &AFenwoldCharacter::BaseLookUpRate, VisiblePublic);
}

// UCLASS(minimalapi) class AFenwoldGameMode : public AGameModeBase
UE_REGISTER_CLASS(AFenwoldGameMode, FENWOLD_PACKAGE, TEXT("FenwoldGameMode"), CLASS_MinimalAPI) {}
