// Reflection registration of the input types ("/Script/Engine", "/Script/HeadMountedDisplay").
#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerInput.h"
#include "HeadMountedDisplayFunctionLibrary.h"
#include "InputCoreTypes.h"
#include "UObject/ReflectionRegistration.h"

using namespace UE::PropertySpecifiers;

// USTRUCT(BlueprintType) struct FKey (the engine keeps it in /Script/InputCore)
UE_REGISTER_STRUCT(FKey, "/Script/InputCore", "Key")
{
    Struct.Property(TEXT("KeyName"), &FKey::KeyName, Private);
}

// USTRUCT(BlueprintType) struct FInputActionKeyMapping
UE_REGISTER_STRUCT(FInputActionKeyMapping, "/Script/Engine", "InputActionKeyMapping")
{
    Struct.Property(TEXT("ActionName"), &FInputActionKeyMapping::ActionName, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bShift"), &FInputActionKeyMapping::bShift, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bCtrl"), &FInputActionKeyMapping::bCtrl, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bAlt"), &FInputActionKeyMapping::bAlt, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bCmd"), &FInputActionKeyMapping::bCmd, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Key"), &FInputActionKeyMapping::Key, EditAnywhere | BlueprintReadWrite | Public);
}

// USTRUCT(BlueprintType) struct FInputAxisKeyMapping
UE_REGISTER_STRUCT(FInputAxisKeyMapping, "/Script/Engine", "InputAxisKeyMapping")
{
    Struct.Property(TEXT("AxisName"), &FInputAxisKeyMapping::AxisName, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Scale"), &FInputAxisKeyMapping::Scale, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Key"), &FInputAxisKeyMapping::Key, EditAnywhere | BlueprintReadWrite | Public);
}

// UCLASS(transient, config = Input) class UInputComponent : public UActorComponent
UE_REGISTER_CLASS(UInputComponent, "/Script/Engine", "InputComponent", CLASS_Transient | CLASS_Config)
{
    Class.Config(TEXT("Input"));
}

// UCLASS(config = Input, transient) class UPlayerInput : public UObject. The mappings are not config properties
// here: the layer's config reads single values, so they come from the input settings.
UE_REGISTER_CLASS(UPlayerInput, "/Script/Engine", "PlayerInput", CLASS_Config | CLASS_Transient)
{
    Class.Config(TEXT("Input"));
    Class.Property(TEXT("ActionMappings"), &UPlayerInput::ActionMappings, Public)
        .Property(TEXT("AxisMappings"), &UPlayerInput::AxisMappings, Public);
}

// UCLASS(config = Input, defaultconfig) class UInputSettings : public UObject. The class reads its config arrays
// itself (UInputSettings::LoadMappings), so they are not flagged CPF_Config.
UE_REGISTER_CLASS(UInputSettings, "/Script/Engine", "InputSettings", CLASS_Config | CLASS_DefaultConfig)
{
    Class.Config(TEXT("Input"));
    Class.Property(TEXT("ActionMappings"), &UInputSettings::ActionMappings, EditAnywhere | Public)
        .Property(TEXT("AxisMappings"), &UInputSettings::AxisMappings, EditAnywhere | Public);
}

using EOrientPositionSelectorType = EOrientPositionSelector::Type;

// UENUM() namespace EOrientPositionSelector
UE_REGISTER_ENUM(EOrientPositionSelectorType, "/Script/HeadMountedDisplay", "EOrientPositionSelector")
{
    Enum.CppForm(UEnum::ECppForm::Namespaced)
        .Value(TEXT("EOrientPositionSelector::Orientation"), EOrientPositionSelector::Orientation)
        .Value(TEXT("EOrientPositionSelector::Position"), EOrientPositionSelector::Position)
        .Value(TEXT("EOrientPositionSelector::OrientationAndPosition"),
               EOrientPositionSelector::OrientationAndPosition);
}

// UCLASS() class HEADMOUNTEDDISPLAY_API UHeadMountedDisplayFunctionLibrary : public UBlueprintFunctionLibrary
UE_REGISTER_CLASS(UHeadMountedDisplayFunctionLibrary, "/Script/HeadMountedDisplay", "HeadMountedDisplayFunctionLibrary",
                  CLASS_RequiredAPI)
{
}
