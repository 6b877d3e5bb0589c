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
#include "UObject/ReflectionRegistration.h"

using namespace UE::PropertySpecifiers;

// UCLASS(abstract, editinlinenew) class UShapeComponent : public UPrimitiveComponent
UE_REGISTER_CLASS(UShapeComponent, "/Script/Engine", "ShapeComponent", CLASS_Abstract | CLASS_EditInlineNew) {}

// UCLASS(ClassGroup = "Collision", editinlinenew) class UCapsuleComponent : public UShapeComponent
UE_REGISTER_CLASS(UCapsuleComponent, "/Script/Engine", "CapsuleComponent", CLASS_EditInlineNew)
{
    // The text is the name reflection knows a member by, and the compiler checks only the pointer
    // beside it, so renaming a member means changing both. These are the sizes before scaling;
    // character movement asks for the scaled ones. Blueprints can read them but not write them.
    Class
        .Property(TEXT("CapsuleHalfHeight"), &UCapsuleComponent::CapsuleHalfHeight,
                  EditAnywhere | BlueprintReadOnly | Private)
        .Property(TEXT("CapsuleRadius"), &UCapsuleComponent::CapsuleRadius, EditAnywhere | BlueprintReadOnly | Private);
}

// UCLASS(ClassGroup = "Collision", editinlinenew) class USphereComponent : public UShapeComponent
UE_REGISTER_CLASS(USphereComponent, "/Script/Engine", "SphereComponent", CLASS_EditInlineNew)
{
    // The access specifier goes along as data: the radius counts as Private, yet the editor may
    // change it and Blueprints may read it. ADefaultPawn gives it its starting value through
    // InitSphereRadius.
    Class.Property(TEXT("SphereRadius"), &USphereComponent::SphereRadius, EditAnywhere | BlueprintReadOnly | Private);
}

// UCLASS(ClassGroup = (Rendering, Common), config = Engine, editinlinenew)
// class USkeletalMeshComponent : public UMeshComponent
UE_REGISTER_CLASS(USkeletalMeshComponent, "/Script/Engine", "SkeletalMeshComponent", CLASS_EditInlineNew) {}

// UCLASS(ClassGroup = Camera) class USpringArmComponent : public USceneComponent
UE_REGISTER_CLASS(USpringArmComponent, "/Script/Engine", "SpringArmComponent", CLASS_None)
{
    // All of these can be edited, and all but ProbeSize can be written by Blueprints. The flags
    // must be plain bool members and not bit-fields, because C++ has no pointer to a bit-field
    // member; the same goes for every flag registered in this way. Pitch, yaw and roll have a flag
    // each, so that one axis can be set apart from the others.
    Class
        .Property(TEXT("TargetArmLength"), &USpringArmComponent::TargetArmLength,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("SocketOffset"), &USpringArmComponent::SocketOffset, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("TargetOffset"), &USpringArmComponent::TargetOffset, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("ProbeSize"), &USpringArmComponent::ProbeSize, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("bDoCollisionTest"), &USpringArmComponent::bDoCollisionTest,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bUsePawnControlRotation"), &USpringArmComponent::bUsePawnControlRotation,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bInheritPitch"), &USpringArmComponent::bInheritPitch,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bInheritYaw"), &USpringArmComponent::bInheritYaw, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bInheritRoll"), &USpringArmComponent::bInheritRoll, EditAnywhere | BlueprintReadWrite | Public);
}

// UCLASS(ClassGroup = Camera, Blueprintable) class UCameraComponent : public USceneComponent
UE_REGISTER_CLASS(UCameraComponent, "/Script/Engine", "CameraComponent", CLASS_None)
{
    // Interp lets animation tracks drive the field of view and the aspect ratio over time. The
    // rotation flag goes without it: it can be edited and set from Blueprints, but is not meant to
    // be animated.
    Class
        .Property(TEXT("FieldOfView"), &UCameraComponent::FieldOfView,
                  Interp | EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("AspectRatio"), &UCameraComponent::AspectRatio,
                  Interp | EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bUsePawnControlRotation"), &UCameraComponent::bUsePawnControlRotation,
                  EditAnywhere | BlueprintReadWrite | Public);
}

// UCLASS(ClassGroup = Movement, abstract, BlueprintType) class UMovementComponent : public UActorComponent
UE_REGISTER_CLASS(UMovementComponent, "/Script/Engine", "MovementComponent", CLASS_Abstract)
{
    // Both component references are Transient and DuplicateTransient: they are neither saved nor
    // carried over to a duplicate, which would otherwise point at the component of the object it
    // was copied from. They have to be set again for each object, as the constructor of ACharacter
    // does. Velocity has no such mark, so a starting value entered in the editor is kept.
    Class
        .Property(TEXT("UpdatedComponent"), &UMovementComponent::UpdatedComponent,
                  BlueprintReadOnly | Transient | DuplicateTransient | InstancedComponent | Public)
        .Property(TEXT("UpdatedPrimitive"), &UMovementComponent::UpdatedPrimitive,
                  BlueprintReadOnly | Transient | DuplicateTransient | InstancedComponent | Public)
        .Property(TEXT("Velocity"), &UMovementComponent::Velocity, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bAutoRegisterUpdatedComponent"), &UMovementComponent::bAutoRegisterUpdatedComponent,
                  EditAnywhere | BlueprintReadWrite | Public);
}

// UCLASS(abstract) class UPawnMovementComponent : public UMovementComponent
UE_REGISTER_CLASS(UPawnMovementComponent, "/Script/Engine", "PawnMovementComponent", CLASS_Abstract)
{
    // Neither saved nor copied to a duplicate, and offered to neither the editor nor Blueprints.
    // UCharacterMovementComponent casts it to find its CharacterOwner, so the two have to change
    // together.
    Class.Property(TEXT("PawnOwner"), &UPawnMovementComponent::PawnOwner, Transient | DuplicateTransient | Protected);
}

// UENUM(BlueprintType) enum EMovementMode
UE_REGISTER_ENUM(EMovementMode, "/Script/Engine", "EMovementMode")
{
    // The numbers come from the enum itself, so reordering it needs no change here, but a new mode
    // must be added to be known by name. MOVE_MAX is listed too, though it only marks the end and
    // is no mode to move in.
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
    // The specifiers follow how each value is used. CharacterOwner is transient because
    // SetUpdatedComponent works it out again. MovementMode is read-only to Blueprints, since a
    // direct write would skip the notifications that SetMovementMode sends. WalkableFloorZ is
    // read-only to them too, but can be edited; the constructor derives its default from an angle.
    // The two simulation limits can be edited but are hidden from Blueprints. Acceleration and
    // AnalogInputModifier carry nothing but their access, as each controlled move computes them
    // afresh.
    Class.Property(TEXT("CharacterOwner"), &C::CharacterOwner, Transient | DuplicateTransient | Protected)
        .Property(TEXT("GravityScale"), &C::GravityScale, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("MaxStepHeight"), &C::MaxStepHeight, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("JumpZVelocity"), &C::JumpZVelocity, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("WalkableFloorZ"), &C::WalkableFloorZ, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("MovementMode"), &C::MovementMode, BlueprintReadOnly | Public)
        .Property(TEXT("DefaultLandMovementMode"), &C::DefaultLandMovementMode,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("GroundFriction"), &C::GroundFriction, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("MaxWalkSpeed"), &C::MaxWalkSpeed, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("BrakingDecelerationWalking"), &C::BrakingDecelerationWalking,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("BrakingDecelerationFalling"), &C::BrakingDecelerationFalling,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("AirControl"), &C::AirControl, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("AirControlBoostMultiplier"), &C::AirControlBoostMultiplier,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("AirControlBoostVelocityThreshold"), &C::AirControlBoostVelocityThreshold,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("BrakingFrictionFactor"), &C::BrakingFrictionFactor, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("MaxSimulationTimeStep"), &C::MaxSimulationTimeStep, EditAnywhere | Public)
        .Property(TEXT("MaxSimulationIterations"), &C::MaxSimulationIterations, EditAnywhere | Public)
        .Property(TEXT("MaxAcceleration"), &C::MaxAcceleration, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("RotationRate"), &C::RotationRate, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bOrientRotationToMovement"), &C::bOrientRotationToMovement,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bUseControllerDesiredRotation"), &C::bUseControllerDesiredRotation,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bRunPhysicsWithNoController"), &C::bRunPhysicsWithNoController,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Acceleration"), &C::Acceleration, Protected)
        .Property(TEXT("AnalogInputModifier"), &C::AnalogInputModifier, Protected);
}

// UCLASS(config = Game, BlueprintType, Blueprintable) class APawn : public AActor
UE_REGISTER_CLASS(APawn, "/Script/Engine", "Pawn", CLASS_Config)
{
    // Config names the Game ini family, and goes with CLASS_Config above; none of the properties
    // listed here is itself marked to be read from it. Controller is replicated with a
    // notification, so a client can react when its pawn changes hands. The two input vectors are
    // transient because they hold input of the moment, which has no place in a saved pawn.
    Class.Config(TEXT("Game"))
        .Property(TEXT("bUseControllerRotationPitch"), &APawn::bUseControllerRotationPitch,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bUseControllerRotationYaw"), &APawn::bUseControllerRotationYaw,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bUseControllerRotationRoll"), &APawn::bUseControllerRotationRoll,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("BaseEyeHeight"), &APawn::BaseEyeHeight, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Controller"), &APawn::Controller, ReplicatedUsing | Public)
        .Property(TEXT("ControlInputVector"), &APawn::ControlInputVector, Transient | Private)
        .Property(TEXT("LastControlInputVector"), &APawn::LastControlInputVector, Transient | Private);
}

// UCLASS(config = Game, BlueprintType) class ACharacter : public APawn
UE_REGISTER_CLASS(ACharacter, "/Script/Engine", "Character", CLASS_Config)
{
    // VisibleAnywhere on the three components means that the reference cannot be swapped in the
    // editor while the settings of the component behind it can still be edited. The jump members
    // fall into two groups: JumpMaxHoldTime and JumpMaxCount are tuning values, to be edited and
    // saved, and the others are running state, transient and read-only to Blueprints because the
    // jump methods keep them consistent with one another.
    Class.Config(TEXT("Game"))
        .Property(TEXT("Mesh"), &ACharacter::Mesh, VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private)
        .Property(TEXT("CharacterMovement"), &ACharacter::CharacterMovement,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private)
        .Property(TEXT("CapsuleComponent"), &ACharacter::CapsuleComponent,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private)
        .Property(TEXT("bPressedJump"), &ACharacter::bPressedJump, Transient | BlueprintReadOnly | Public)
        .Property(TEXT("bWasJumping"), &ACharacter::bWasJumping, Transient | BlueprintReadOnly | Public)
        .Property(TEXT("JumpKeyHoldTime"), &ACharacter::JumpKeyHoldTime, Transient | BlueprintReadOnly | Public)
        .Property(TEXT("JumpForceTimeRemaining"), &ACharacter::JumpForceTimeRemaining,
                  Transient | BlueprintReadOnly | Public)
        .Property(TEXT("JumpMaxHoldTime"), &ACharacter::JumpMaxHoldTime, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("JumpMaxCount"), &ACharacter::JumpMaxCount, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("JumpCurrentCount"), &ACharacter::JumpCurrentCount, Transient | BlueprintReadOnly | Public);
}

// UCLASS(abstract, notplaceable, NotBlueprintable) class AController : public AActor
UE_REGISTER_CLASS(AController, "/Script/Engine", "Controller", CLASS_Abstract | CLASS_NotPlaceable)
{
    // Pawn is replicated with a notification, but Character is not replicated at all: it is only
    // Pawn cast to ACharacter, and SetPawn works it out anew. Code that receives a new Pawn must
    // therefore go through SetPawn to keep both in step. None of the four is open to the editor or
    // to Blueprints.
    Class.Property(TEXT("ControlRotation"), &AController::ControlRotation, Public)
        .Property(TEXT("Pawn"), &AController::Pawn, ReplicatedUsing | Private)
        .Property(TEXT("Character"), &AController::Character, Private)
        .Property(TEXT("TransformComponent"), &AController::TransformComponent, InstancedComponent | Private);
}

// UCLASS(config = Game, BlueprintType, Blueprintable) class APlayerController : public AController
UE_REGISTER_CLASS(APlayerController, "/Script/Engine", "PlayerController", CLASS_Config)
{
    // The three input scales carry the Config specifier, so their defaults can be set in the Game
    // ini, and Blueprints can only read them. PlayerInput and RotationInput are transient, as they
    // belong to the running session and are not to be saved.
    Class.Config(TEXT("Game"))
        .Property(TEXT("PlayerInput"), &APlayerController::PlayerInput, Transient | Public)
        .Property(TEXT("RotationInput"), &APlayerController::RotationInput, Transient | Public)
        .Property(TEXT("InputYawScale"), &APlayerController::InputYawScale, Config | BlueprintReadOnly | Public)
        .Property(TEXT("InputPitchScale"), &APlayerController::InputPitchScale, Config | BlueprintReadOnly | Public)
        .Property(TEXT("InputRollScale"), &APlayerController::InputRollScale, Config | BlueprintReadOnly | Public);
}

// UCLASS(abstract, MinimalAPI, NotBlueprintable) class AInfo : public AActor
UE_REGISTER_CLASS(AInfo, "/Script/Engine", "Info", CLASS_Abstract | CLASS_MinimalAPI) {}

// UCLASS(config = Game, notplaceable, BlueprintType, Blueprintable, Transient) class AGameModeBase : public AInfo
UE_REGISTER_CLASS(AGameModeBase, "/Script/Engine", "GameModeBase", CLASS_NotPlaceable | CLASS_Transient | CLASS_Config)
{
    // NoClear takes away the editor's choice of setting a class back to none, so a game mode
    // edited there keeps some controller class and some pawn class. It does not stop code from
    // assigning null. Blueprints can read both classes but not replace them.
    Class.Config(TEXT("Game"))
        .Property(TEXT("PlayerControllerClass"), &AGameModeBase::PlayerControllerClass,
                  EditAnywhere | NoClear | BlueprintReadOnly | Public)
        .Property(TEXT("DefaultPawnClass"), &AGameModeBase::DefaultPawnClass,
                  EditAnywhere | NoClear | BlueprintReadOnly | Public);
}

// UCLASS(config = Game, Blueprintable, BlueprintType) class ADefaultPawn : public APawn
UE_REGISTER_CLASS(ADefaultPawn, "/Script/Engine", "DefaultPawn", CLASS_Config)
{
    // As with the components of ACharacter, the sphere's own settings can be edited but the
    // reference is fixed, since the constructor creates the sphere and makes it the root.
    Class.Config(TEXT("Game"))
        .Property(TEXT("CollisionComponent"), &ADefaultPawn::CollisionComponent,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private);
}

// UCLASS(Blueprintable, ClassGroup = Common) class APlayerStart : public AActor
UE_REGISTER_CLASS(APlayerStart, "/Script/Engine", "PlayerStart", CLASS_None)
{
    // The tag is open to the editor and to Blueprints, so that starts can be told apart by name.
    // The capsule is marked only as an instanced component: each start has its own, and the
    // property is shown to neither the editor nor Blueprints.
    Class.Property(TEXT("PlayerStartTag"), &APlayerStart::PlayerStartTag, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("CapsuleComponent"), &APlayerStart::CapsuleComponent, InstancedComponent | Private);
}
