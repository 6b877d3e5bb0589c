// Reflection registration of the game framework: pawns, characters, controllers, game modes and their components
// ("/Script/Engine").
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/SpringArmComponent.h"
#include "UObject/PropertyFlagSets.h"
#include "UObject/ReflectionRegistration.h"

namespace UE::Private
{
/** Referenced from the start-up code so that a static-library link keeps this file's registrations. */
void LinkGameFrameworkTypes() {}
} // namespace UE::Private

using namespace UE::PropertyFlagSets;

namespace
{
/** A transient pointer to a component of the same actor. */
constexpr uint64 ComponentReference =
    CPF_ExportObject | CPF_InstancedReference | CPF_Transient | CPF_DuplicateTransient;
} // namespace

// UCLASS(abstract, editinlinenew) class UShapeComponent : public UPrimitiveComponent
UE_REGISTER_CLASS(UShapeComponent, "/Script/Engine", "ShapeComponent", CLASS_Abstract | CLASS_EditInlineNew) {}

// UCLASS(ClassGroup = "Collision", editinlinenew) class UCapsuleComponent : public UShapeComponent
UE_REGISTER_CLASS(UCapsuleComponent, "/Script/Engine", "CapsuleComponent", CLASS_EditInlineNew)
{
    Class.Property(TEXT("CapsuleHalfHeight"), &UCapsuleComponent::CapsuleHalfHeight, EditReadOnly | Private)
        .Property(TEXT("CapsuleRadius"), &UCapsuleComponent::CapsuleRadius, EditReadOnly | Private);
}

// UCLASS(ClassGroup = "Collision", editinlinenew) class USphereComponent : public UShapeComponent
UE_REGISTER_CLASS(USphereComponent, "/Script/Engine", "SphereComponent", CLASS_EditInlineNew)
{
    Class.Property(TEXT("SphereRadius"), &USphereComponent::SphereRadius, EditReadOnly | Private);
}

// UCLASS(ClassGroup = (Rendering, Common), config = Engine, editinlinenew)
// class USkeletalMeshComponent : public UMeshComponent
UE_REGISTER_CLASS(USkeletalMeshComponent, "/Script/Engine", "SkeletalMeshComponent", CLASS_EditInlineNew) {}

// UCLASS(ClassGroup = Camera) class USpringArmComponent : public USceneComponent
UE_REGISTER_CLASS(USpringArmComponent, "/Script/Engine", "SpringArmComponent", CLASS_None)
{
    Class.Property(TEXT("TargetArmLength"), &USpringArmComponent::TargetArmLength, EditReadWrite | Public)
        .Property(TEXT("SocketOffset"), &USpringArmComponent::SocketOffset, EditReadWrite | Public)
        .Property(TEXT("TargetOffset"), &USpringArmComponent::TargetOffset, EditReadWrite | Public)
        .Property(TEXT("ProbeSize"), &USpringArmComponent::ProbeSize, EditReadOnly | Public)
        .Property(TEXT("bDoCollisionTest"), &USpringArmComponent::bDoCollisionTest, EditReadWrite | Public)
        .Property(TEXT("bUsePawnControlRotation"), &USpringArmComponent::bUsePawnControlRotation,
                  EditReadWrite | Public)
        .Property(TEXT("bInheritPitch"), &USpringArmComponent::bInheritPitch, EditReadWrite | Public)
        .Property(TEXT("bInheritYaw"), &USpringArmComponent::bInheritYaw, EditReadWrite | Public)
        .Property(TEXT("bInheritRoll"), &USpringArmComponent::bInheritRoll, EditReadWrite | Public);
}

// UCLASS(ClassGroup = Camera, Blueprintable) class UCameraComponent : public USceneComponent
UE_REGISTER_CLASS(UCameraComponent, "/Script/Engine", "CameraComponent", CLASS_None)
{
    Class.Property(TEXT("FieldOfView"), &UCameraComponent::FieldOfView, EditReadWrite | CPF_Interp | Public)
        .Property(TEXT("AspectRatio"), &UCameraComponent::AspectRatio, EditReadWrite | CPF_Interp | Public)
        .Property(TEXT("bUsePawnControlRotation"), &UCameraComponent::bUsePawnControlRotation, EditReadWrite | Public);
}

// UCLASS(ClassGroup = Movement, abstract, BlueprintType) class UMovementComponent : public UActorComponent
UE_REGISTER_CLASS(UMovementComponent, "/Script/Engine", "MovementComponent", CLASS_Abstract)
{
    Class
        .Property(TEXT("UpdatedComponent"), &UMovementComponent::UpdatedComponent,
                  ComponentReference | ReadOnly | Public)
        .Property(TEXT("UpdatedPrimitive"), &UMovementComponent::UpdatedPrimitive,
                  ComponentReference | ReadOnly | Public)
        .Property(TEXT("Velocity"), &UMovementComponent::Velocity, EditReadWrite | Public)
        .Property(TEXT("bAutoRegisterUpdatedComponent"), &UMovementComponent::bAutoRegisterUpdatedComponent,
                  EditReadWrite | Public);
}

// UCLASS(abstract) class UPawnMovementComponent : public UMovementComponent
UE_REGISTER_CLASS(UPawnMovementComponent, "/Script/Engine", "PawnMovementComponent", CLASS_Abstract)
{
    Class.Property(TEXT("PawnOwner"), &UPawnMovementComponent::PawnOwner,
                   CPF_Transient | CPF_DuplicateTransient | Protected);
}

// UENUM(BlueprintType) enum EMovementMode
UE_REGISTER_ENUM(EMovementMode, "/Script/Engine", "EMovementMode")
{
    Enum.Value(TEXT("MOVE_None"), MOVE_None)
        .Value(TEXT("MOVE_Walking"), MOVE_Walking)
        .Value(TEXT("MOVE_NavWalking"), MOVE_NavWalking)
        .Value(TEXT("MOVE_Falling"), MOVE_Falling)
        .Value(TEXT("MOVE_Swimming"), MOVE_Swimming)
        .Value(TEXT("MOVE_Flying"), MOVE_Flying)
        .Value(TEXT("MOVE_Custom"), MOVE_Custom)
        .Value(TEXT("MOVE_MAX"), MOVE_MAX);
}

// UCLASS() class UCharacterMovementComponent : public UPawnMovementComponent
UE_REGISTER_CLASS(UCharacterMovementComponent, "/Script/Engine", "CharacterMovementComponent", CLASS_None)
{
    using C = UCharacterMovementComponent;
    Class.Property(TEXT("CharacterOwner"), &C::CharacterOwner, CPF_Transient | CPF_DuplicateTransient | Protected)
        .Property(TEXT("GravityScale"), &C::GravityScale, EditReadWrite | Public)
        .Property(TEXT("MaxStepHeight"), &C::MaxStepHeight, EditReadWrite | Public)
        .Property(TEXT("JumpZVelocity"), &C::JumpZVelocity, EditReadWrite | Public)
        .Property(TEXT("WalkableFloorZ"), &C::WalkableFloorZ, EditReadOnly | Public)
        .Property(TEXT("MovementMode"), &C::MovementMode, ReadOnly | Public)
        .Property(TEXT("DefaultLandMovementMode"), &C::DefaultLandMovementMode, EditReadWrite | Public)
        .Property(TEXT("GroundFriction"), &C::GroundFriction, EditReadWrite | Public)
        .Property(TEXT("MaxWalkSpeed"), &C::MaxWalkSpeed, EditReadWrite | Public)
        .Property(TEXT("BrakingDecelerationWalking"), &C::BrakingDecelerationWalking, EditReadWrite | Public)
        .Property(TEXT("BrakingDecelerationFalling"), &C::BrakingDecelerationFalling, EditReadWrite | Public)
        .Property(TEXT("AirControl"), &C::AirControl, EditReadWrite | Public)
        .Property(TEXT("AirControlBoostMultiplier"), &C::AirControlBoostMultiplier, EditReadWrite | Public)
        .Property(TEXT("AirControlBoostVelocityThreshold"), &C::AirControlBoostVelocityThreshold,
                  EditReadWrite | Public)
        .Property(TEXT("BrakingFrictionFactor"), &C::BrakingFrictionFactor, EditReadWrite | Public)
        .Property(TEXT("MaxSimulationTimeStep"), &C::MaxSimulationTimeStep, CPF_Edit | Public)
        .Property(TEXT("MaxSimulationIterations"), &C::MaxSimulationIterations, CPF_Edit | Public)
        .Property(TEXT("MaxAcceleration"), &C::MaxAcceleration, EditReadWrite | Public)
        .Property(TEXT("RotationRate"), &C::RotationRate, EditReadWrite | Public)
        .Property(TEXT("bOrientRotationToMovement"), &C::bOrientRotationToMovement, EditReadWrite | Public)
        .Property(TEXT("bUseControllerDesiredRotation"), &C::bUseControllerDesiredRotation, EditReadWrite | Public)
        .Property(TEXT("bRunPhysicsWithNoController"), &C::bRunPhysicsWithNoController, EditReadWrite | Public)
        .Property(TEXT("Acceleration"), &C::Acceleration, Protected)
        .Property(TEXT("AnalogInputModifier"), &C::AnalogInputModifier, Protected);
}

// UCLASS(config = Game, BlueprintType, Blueprintable) class APawn : public AActor
UE_REGISTER_CLASS(APawn, "/Script/Engine", "Pawn", CLASS_Config)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("bUseControllerRotationPitch"), &APawn::bUseControllerRotationPitch, EditReadWrite | Public)
        .Property(TEXT("bUseControllerRotationYaw"), &APawn::bUseControllerRotationYaw, EditReadWrite | Public)
        .Property(TEXT("bUseControllerRotationRoll"), &APawn::bUseControllerRotationRoll, EditReadWrite | Public)
        .Property(TEXT("BaseEyeHeight"), &APawn::BaseEyeHeight, EditReadWrite | Public)
        .Property(TEXT("Controller"), &APawn::Controller, CPF_Net | CPF_RepNotify | Public)
        .Property(TEXT("ControlInputVector"), &APawn::ControlInputVector, CPF_Transient | Private)
        .Property(TEXT("LastControlInputVector"), &APawn::LastControlInputVector, CPF_Transient | Private);
}

// UCLASS(config = Game, BlueprintType) class ACharacter : public APawn
UE_REGISTER_CLASS(ACharacter, "/Script/Engine", "Character", CLASS_Config)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("Mesh"), &ACharacter::Mesh, Subobject | Private)
        .Property(TEXT("CharacterMovement"), &ACharacter::CharacterMovement, Subobject | Private)
        .Property(TEXT("CapsuleComponent"), &ACharacter::CapsuleComponent, Subobject | Private)
        .Property(TEXT("bPressedJump"), &ACharacter::bPressedJump, CPF_Transient | ReadOnly | Public)
        .Property(TEXT("bWasJumping"), &ACharacter::bWasJumping, CPF_Transient | ReadOnly | Public)
        .Property(TEXT("JumpKeyHoldTime"), &ACharacter::JumpKeyHoldTime, CPF_Transient | ReadOnly | Public)
        .Property(TEXT("JumpForceTimeRemaining"), &ACharacter::JumpForceTimeRemaining,
                  CPF_Transient | ReadOnly | Public)
        .Property(TEXT("JumpMaxHoldTime"), &ACharacter::JumpMaxHoldTime, EditReadWrite | Public)
        .Property(TEXT("JumpMaxCount"), &ACharacter::JumpMaxCount, EditReadWrite | Public)
        .Property(TEXT("JumpCurrentCount"), &ACharacter::JumpCurrentCount, CPF_Transient | ReadOnly | Public);
}

// UCLASS(abstract, notplaceable, NotBlueprintable) class AController : public AActor
UE_REGISTER_CLASS(AController, "/Script/Engine", "Controller", CLASS_Abstract | CLASS_NotPlaceable)
{
    Class.Property(TEXT("ControlRotation"), &AController::ControlRotation, Public)
        .Property(TEXT("Pawn"), &AController::Pawn, CPF_Net | CPF_RepNotify | Private)
        .Property(TEXT("Character"), &AController::Character, Private)
        .Property(TEXT("TransformComponent"), &AController::TransformComponent,
                  CPF_ExportObject | CPF_InstancedReference | Private);
}

// UCLASS(config = Game, BlueprintType, Blueprintable) class APlayerController : public AController
UE_REGISTER_CLASS(APlayerController, "/Script/Engine", "PlayerController", CLASS_Config)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("PlayerInput"), &APlayerController::PlayerInput, CPF_Transient | Public)
        .Property(TEXT("RotationInput"), &APlayerController::RotationInput, CPF_Transient | Public)
        .Property(TEXT("InputYawScale"), &APlayerController::InputYawScale, CPF_Config | ReadOnly | Public)
        .Property(TEXT("InputPitchScale"), &APlayerController::InputPitchScale, CPF_Config | ReadOnly | Public)
        .Property(TEXT("InputRollScale"), &APlayerController::InputRollScale, CPF_Config | ReadOnly | Public);
}

// UCLASS(abstract, MinimalAPI, NotBlueprintable) class AInfo : public AActor
UE_REGISTER_CLASS(AInfo, "/Script/Engine", "Info", CLASS_Abstract | CLASS_MinimalAPI) {}

// UCLASS(config = Game, notplaceable, BlueprintType, Blueprintable, Transient) class AGameModeBase : public AInfo
UE_REGISTER_CLASS(AGameModeBase, "/Script/Engine", "GameModeBase", CLASS_NotPlaceable | CLASS_Transient | CLASS_Config)
{
    constexpr uint64 ClassSetting = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_NoClear | Public;
    Class.Config(TEXT("Game"))
        .Property(TEXT("PlayerControllerClass"), &AGameModeBase::PlayerControllerClass, ClassSetting)
        .Property(TEXT("DefaultPawnClass"), &AGameModeBase::DefaultPawnClass, ClassSetting);
}

// UCLASS(config = Game, Blueprintable, BlueprintType) class ADefaultPawn : public APawn
UE_REGISTER_CLASS(ADefaultPawn, "/Script/Engine", "DefaultPawn", CLASS_Config)
{
    Class.Config(TEXT("Game"))
        .Property(TEXT("CollisionComponent"), &ADefaultPawn::CollisionComponent, Subobject | Private);
}

// UCLASS(Blueprintable, ClassGroup = Common) class APlayerStart : public AActor
UE_REGISTER_CLASS(APlayerStart, "/Script/Engine", "PlayerStart", CLASS_None)
{
    Class.Property(TEXT("PlayerStartTag"), &APlayerStart::PlayerStartTag, EditReadWrite | Public)
        .Property(TEXT("CapsuleComponent"), &APlayerStart::CapsuleComponent,
                  CPF_ExportObject | CPF_InstancedReference | Private);
}
