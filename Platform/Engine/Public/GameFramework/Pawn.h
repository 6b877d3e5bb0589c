// Engine layer: APawn, an actor a controller can possess.
// [x] possession (PossessedBy, UnPossessed, Restart, PawnClientRestart: a fresh player input component and
//     SetupPlayerInputComponent once per possession by a local player controller, destroyed when unpossessed),
//     the controller's rotation applied to the axes bUseControllerRotationPitch / Yaw / Roll allow (FaceRotation),
//     movement input (to the movement component, which keeps it in the pawn), controller look input for a local
//     player controller, the view point (BaseEyeHeight, GetViewRotation), unpossessing on destruction
// [ ] player states, AI auto-possession, damage, replication, noise and navigation, spawn collision handling
#pragma once

#include "GameFramework/Actor.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

class APawn : public AActor
{
    GENERATED_BODY()
public:
    APawn();
    explicit APawn(const FObjectInitializer& ObjectInitializer);

    /** Which axes of the controller's rotation FaceRotation gives the pawn. */
    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    /** The eyes' height above the pawn's location. */
    float BaseEyeHeight = 64.f;
    /** The controller that possesses the pawn, or null. */
    AController* Controller = nullptr;

    /** The pawn's first UPawnMovementComponent, or null. */
    virtual UPawnMovementComponent* GetMovementComponent() const;
    /** Adds WorldDirection x ScaleValue to the pending movement input, through the movement component when there is
     *  one; ignored while the controller ignores move input, unless forced. */
    virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    /** The input of the last consumption. */
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    /** Returns the pending movement input and clears it (through the movement component when there is one). */
    FVector ConsumeMovementInputVector();
    /** The movement input store itself; callers go through AddMovementInput and the movement component. */
    void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
    FVector Internal_GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector Internal_GetLastMovementInputVector() const { return LastControlInputVector; }
    FVector Internal_ConsumeMovementInputVector();
    bool IsMoveInputIgnored() const;

    /** Each: nothing for 0, or unless a local player controller possesses the pawn; else the player controller's
     *  AddYawInput / AddPitchInput / AddRollInput. */
    virtual void AddControllerYawInput(float Val);
    virtual void AddControllerPitchInput(float Val);
    virtual void AddControllerRollInput(float Val);

    AController* GetController() const { return Controller; }
    /** The controller's control rotation, or zero without a controller. */
    FRotator GetControlRotation() const;
    /** The controller's control rotation, else the pawn's rotation. */
    virtual FRotator GetViewRotation() const;
    /** The eyes: BaseEyeHeight above the location. */
    virtual FVector GetPawnViewLocation() const;
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    bool IsLocallyControlled() const;
    bool IsPlayerControlled() const;

    /** The controller has taken the pawn. */
    virtual void PossessedBy(AController* NewController);
    /** The controller has let go: no controller, no player input component, no pending input. */
    virtual void UnPossessed();
    /** Stops the movement and clears the pending input. */
    virtual void Restart();
    /** Restart, then for a local player controller a fresh input component set up by SetupPlayerInputComponent. */
    virtual void PawnClientRestart();
    /** Takes the allowed axes of the controller's rotation. */
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);
    /** A new input component ("PawnInputComponent0"), not yet registered. */
    virtual UInputComponent* CreatePlayerInputComponent();
    virtual void DestroyPlayerInputComponent();

    /** The controller lets go of a pawn being destroyed. */
    void Destroyed() override;

protected:
    /** Binds the player's input; called with a fresh component at each possession by a local player controller. */
    virtual void SetupPlayerInputComponent([[maybe_unused]] UInputComponent* PlayerInputComponent) {}

private:
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;
};
