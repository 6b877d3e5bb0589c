/*
 * Builds the player's third-person character and turns input into movement, view rotation and
 * jumps. The constructor sets the capsule, the movement values and the camera chain;
 * SetupPlayerInputComponent later binds the named inputs and touch to the handlers. Look input
 * goes to the controller's rotation, which swings the camera boom, and the move handlers read the
 * yaw of that same rotation, so forward follows the view.
 */
#include "FenwoldCharacter.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/SpringArmComponent.h"
#include "HeadMountedDisplayFunctionLibrary.h"

AFenwoldCharacter::AFenwoldCharacter() : ACharacter(FObjectInitializer::Get())
{
    // A radius of 42 and a half height of 96, so the capsule is 192 units tall.
    GetCapsuleComponent()->InitCapsuleSize(42.f, 96.0f);

    BaseTurnRate = 45.f;
    BaseLookUpRate = 45.f;

    // The camera turns with the controller; the character does not.
    bUseControllerRotationPitch = false;
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;

    // The movement component turns the body toward its travel instead, at up to 540 degrees a
    // second: a half turn takes a third of a second. Letting the controller's yaw drive the body
    // as well would work against this.
    GetCharacterMovement()->bOrientRotationToMovement = true;
    GetCharacterMovement()->RotationRate = FRotator(0.0f, 540.0f, 0.0f);
    GetCharacterMovement()->JumpZVelocity = 600.f;
    GetCharacterMovement()->AirControl = 0.2f;

    CameraBoom = CreateDefaultSubobject<USpringArmComponent>(TEXT("CameraBoom"));
    CameraBoom->SetupAttachment(RootComponent);
    CameraBoom->TargetArmLength = 300.0f;
    // The arm takes the control rotation and carries the camera at its end around the character.
    CameraBoom->bUsePawnControlRotation = true;

    FollowCamera = CreateDefaultSubobject<UCameraComponent>(TEXT("FollowCamera"));
    FollowCamera->SetupAttachment(CameraBoom, USpringArmComponent::SocketName);
    // The boom already holds the view rotation, so the camera only keeps its place on the boom.
    FollowCamera->bUsePawnControlRotation = false;
}

void AFenwoldCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    check(PlayerInputComponent);
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ACharacter::Jump);
    // Releasing the button ends the hold that Jump started.
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &ACharacter::StopJumping);

    PlayerInputComponent->BindAxis("MoveForward", this, &AFenwoldCharacter::HandleMoveForward);
    PlayerInputComponent->BindAxis("MoveRight", this, &AFenwoldCharacter::HandleMoveRight);

    // "Turn" and "LookUp" are per-frame deltas (a mouse); the "Rate" axes are rates (a stick).
    PlayerInputComponent->BindAxis("Turn", this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis("TurnRate", this, &AFenwoldCharacter::HandleTurnRate);
    PlayerInputComponent->BindAxis("LookUp", this, &APawn::AddControllerPitchInput);
    PlayerInputComponent->BindAxis("LookUpRate", this, &AFenwoldCharacter::HandleLookUpRate);

    PlayerInputComponent->BindTouch(IE_Pressed, this, &AFenwoldCharacter::HandleTouchPressed);
    PlayerInputComponent->BindTouch(IE_Released, this, &AFenwoldCharacter::HandleTouchReleased);

    PlayerInputComponent->BindAction("ResetVR", IE_Pressed, this, &AFenwoldCharacter::HandleResetVR);
}

void AFenwoldCharacter::HandleMoveForward(float Value)
{
    // Axis handlers run every frame, also with the input at rest, so a zero value is dropped here;
    // a pawn that nothing possesses has no controller to ask.
    if ((Controller != nullptr) && (Value != 0.0f))
    {
        const FRotator Rotation = Controller->GetControlRotation();
        // Pitch and roll are dropped so that looking up or down does not tilt the direction: a
        // pitch of -60 with a yaw of 90 still gives the level direction (0, 1, 0).
        const FRotator YawRotation(0, Rotation.Yaw, 0);
        const FVector Direction = FRotationMatrix(YawRotation).GetUnitAxis(EAxis::X);
        AddMovementInput(Direction, Value);
    }
}

void AFenwoldCharacter::HandleMoveRight(float Value)
{
    if ((Controller != nullptr) && (Value != 0.0f))
    {
        const FRotator Rotation = Controller->GetControlRotation();
        const FRotator YawRotation(0, Rotation.Yaw, 0);
        // The Y axis points to the right of the view: (0, 1, 0) at yaw 0 and (-1, 0, 0) at yaw 90.
        // A negative Value moves left.
        const FVector Direction = FRotationMatrix(YawRotation).GetUnitAxis(EAxis::Y);
        AddMovementInput(Direction, Value);
    }
}

void AFenwoldCharacter::HandleTurnRate(float Rate)
{
    // Scaling by the frame's time makes the turn independent of the frame rate: a full stick over
    // 0.02 s adds 45 * 0.02 = 0.9 of yaw input.
    AddControllerYawInput(Rate * BaseTurnRate * GetWorld()->GetDeltaSeconds());
}

void AFenwoldCharacter::HandleLookUpRate(float Rate)
{
    AddControllerPitchInput(Rate * BaseLookUpRate * GetWorld()->GetDeltaSeconds());
}

void AFenwoldCharacter::HandleTouchPressed([[maybe_unused]] ETouchIndex::Type FingerIndex,
                                           [[maybe_unused]] FVector Location)
{
    // The finger and the place are ignored, so a touch anywhere jumps and lifting any finger stops
    // the jump.
    Jump();
}

void AFenwoldCharacter::HandleTouchReleased([[maybe_unused]] ETouchIndex::Type FingerIndex,
                                            [[maybe_unused]] FVector Location)
{
    StopJumping();
}

void AFenwoldCharacter::HandleResetVR()
{
    UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(0.0f,
                                                                    EOrientPositionSelector::OrientationAndPosition);
}
