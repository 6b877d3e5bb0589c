/*
 * Implements the test character and registers the test classes with the reflection system. The
 * character builds a camera on a boom, binds its input when a player possesses it, and records
 * setups and landings in public fields that tests read afterwards.
 */
#include "GameFrameworkTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "UObject/ReflectionRegistration.h"

ATestCharacter::ATestCharacter() : ACharacter(FObjectInitializer::Get())
{
    CameraBoom = CreateDefaultSubobject<USpringArmComponent>(TEXT("CameraBoom"));
    CameraBoom->SetupAttachment(RootComponent);
    CameraBoom->bUsePawnControlRotation = true;
    FollowCamera = CreateDefaultSubobject<UCameraComponent>(TEXT("FollowCamera"));
    // Attached to the socket at the arm's end, not to its origin, so the camera moves when the arm
    // shortens.
    FollowCamera->SetupAttachment(CameraBoom, USpringArmComponent::SocketName);
}

void ATestCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    // Counts setups, so a test can tell a repeated possession from the first.
    ++SetupCalls;
    LastSetupComponent = PlayerInputComponent;
    PlayerInputComponent->BindAxis(TEXT("MoveForward"), this, &ATestCharacter::MoveForward);
    PlayerInputComponent->BindAxis(TEXT("Turn"), this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAction(TEXT("Jump"), IE_Pressed, this, &ACharacter::Jump);
}

void ATestCharacter::MoveForward(float Value)
{
    if (Value != 0.f)
    {
        AddMovementInput(FVector(1.f, 0.f, 0.f), Value);
    }
}

void ATestCharacter::Landed(const FHitResult& Hit)
{
    ++LandedCount;
    LastLanding = Hit;
    // The base class still handles the landing after it has been recorded.
    ACharacter::Landed(Hit);
}

using namespace UE::PropertySpecifiers;

UE_REGISTER_CLASS(ATestCharacter, "/Script/EngineGameFrameworkTests", "TestCharacter", CLASS_None)
{
    Class.Property(TEXT("CameraBoom"), &ATestCharacter::CameraBoom, VisibleAnywhere | InstancedComponent)
        .Property(TEXT("FollowCamera"), &ATestCharacter::FollowCamera, VisibleAnywhere | InstancedComponent)
        .Property(TEXT("LastSetupComponent"), &ATestCharacter::LastSetupComponent, Transient);
}

// The abstract flag is what makes spawning this class fail.
UE_REGISTER_CLASS(ATestAbstractPawn, "/Script/EngineGameFrameworkTests", "TestAbstractPawn", CLASS_Abstract) {}

UE_REGISTER_CLASS(ATestAIController, "/Script/EngineGameFrameworkTests", "TestAIController", CLASS_None) {}

// Declares no flags, so those found on the class must be inherited.
UE_REGISTER_CLASS(ATestGameMode, "/Script/EngineGameFrameworkTests", "TestGameMode", CLASS_None) {}
