// The player's third-person character: walks, turns toward its travel and jumps, under a camera on a spring arm that
// follows the controller's view.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "InputCoreTypes.h"

class UCameraComponent;
class UInputComponent;
class USpringArmComponent;

UCLASS(config = Game)
class AFenwoldCharacter : public ACharacter
{
    GENERATED_BODY()

    /** Keeps the camera behind the character; follows the control rotation. */
    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Camera, meta = (AllowPrivateAccess = "true"))
    USpringArmComponent* CameraBoom;

    /** At the boom's end; takes its rotation from the boom. */
    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Camera, meta = (AllowPrivateAccess = "true"))
    UCameraComponent* FollowCamera;

public:
    AFenwoldCharacter();

    /** Degrees per second of controller yaw input at a full "TurnRate" axis. */
    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Camera)
    float BaseTurnRate;

    /** Degrees per second of controller pitch input at a full "LookUpRate" axis. */
    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Camera)
    float BaseLookUpRate;

    USpringArmComponent* GetCameraBoom() const { return CameraBoom; }
    UCameraComponent* GetFollowCamera() const { return FollowCamera; }

protected:
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    /** Forward or back along the control rotation's yaw. */
    void HandleMoveForward(float Value);
    /** Right or left across the control rotation's yaw. */
    void HandleMoveRight(float Value);
    /** Rate is a fraction of BaseTurnRate, applied over this frame. */
    void HandleTurnRate(float Rate);
    /** Rate is a fraction of BaseLookUpRate, applied over this frame. */
    void HandleLookUpRate(float Rate);
    void HandleTouchPressed(ETouchIndex::Type FingerIndex, FVector Location);
    void HandleTouchReleased(ETouchIndex::Type FingerIndex, FVector Location);
    void HandleResetVR();
};
