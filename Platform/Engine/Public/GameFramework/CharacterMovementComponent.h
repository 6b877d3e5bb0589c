// Engine layer: UCharacterMovementComponent, walking, falling and jumping for an ACharacter's capsule.
// [x] movement modes (None, Walking, Falling move; the others stand still), the input vector consumed each tick
//     into an acceleration (at most MaxAcceleration), CalcVelocity (friction turns the velocity toward the
//     acceleration, braking with friction x BrakingFrictionFactor and the braking deceleration when there is no
//     acceleration or the speed is over the limit, the speed limit MaxWalkSpeed x the input's analog size),
//     walking on the floor found by tracing down at the capsule's centre (landscapes, static mesh boxes): steps up
//     and down to MaxStepHeight, blocked by walls (surfaces steeper than WalkableFloorZ, probed by horizontal
//     traces at the step height and at the centre) with the move sliding along them, falls off edges and off
//     unwalkable floors; falling under GetGravityZ (terminal speed 4000) with AirControl (boosted below
//     AirControlBoostVelocityThreshold), landing on a walkable surface (ACharacter::Landed, Walking), head bumps;
//     jumps through ACharacter::CheckJumpInput / DoJump / ClearJumpInput; sub-steps of at most
//     MaxSimulationTimeStep, MaxSimulationIterations per tick; PhysicsRotation: bOrientRotationToMovement (toward
//     the acceleration) or bUseControllerDesiredRotation, each axis at most RotationRate x dt per tick, pitch and
//     roll kept 0 while walking or falling; moves only for a locally controlled character (or
//     bRunPhysicsWithNoController). Deterministic for a fixed delta time.
// [ ] capsule sweeps (line probes stand in: the capsule's sides and hemispheres touch nothing, a wall is found by
//     the probe lines only), walkable slopes' effect on speed (ramps keep the horizontal speed), perching on edges,
//     crouching, swimming, flying, nav walking and custom modes, root motion, moving bases, networking and
//     prediction, physics interaction, avoidance
#pragma once

#include "Engine/EngineTypes.h"
#include "GameFramework/PawnMovementComponent.h"

class ACharacter;

enum EMovementMode
{
    MOVE_None,
    MOVE_Walking,
    MOVE_NavWalking,
    MOVE_Falling,
    MOVE_Swimming,
    MOVE_Flying,
    MOVE_Custom,
    MOVE_MAX,
};

class UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY()
public:
    UCharacterMovementComponent();
    explicit UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer);

    /** Multiplies the world's gravity. */
    float GravityScale = 1.f;
    /** The highest step the character walks up (and down) without falling. */
    float MaxStepHeight = 45.f;
    /** Vertical speed at the start of a jump. */
    float JumpZVelocity = 420.f;
    float MaxWalkSpeed = 600.f;
    float MaxAcceleration = 2048.f;
    /** Constant deceleration while walking without acceleration. */
    float BrakingDecelerationWalking = 2048.f;
    float BrakingDecelerationFalling = 0.f;
    /** How fast the walking velocity turns toward the acceleration, and (times BrakingFrictionFactor) brakes. */
    float GroundFriction = 8.f;
    float BrakingFrictionFactor = 2.f;
    /** The share of the acceleration that acts while falling. */
    float AirControl = 0.05f;
    /** AirControl is multiplied by this (at most 1 in all) while the horizontal speed is below the threshold. */
    float AirControlBoostMultiplier = 2.f;
    float AirControlBoostVelocityThreshold = 25.f;
    /** The smallest floor normal Z that can be walked on: the cosine of 44.765 degrees. */
    float WalkableFloorZ = 0.f;
    /** Turns the character toward its acceleration at RotationRate. */
    bool bOrientRotationToMovement = false;
    /** Turns the character toward the controller's desired rotation at RotationRate. */
    bool bUseControllerDesiredRotation = false;
    /** Moves a character that has no controller. */
    bool bRunPhysicsWithNoController = false;
    /** Degrees per second, each axis. */
    FRotator RotationRate = FRotator(0.f, 360.f, 0.f);
    EMovementMode MovementMode = MOVE_Walking;
    /** The mode SetDefaultMovementMode (and a restart) sets. */
    EMovementMode DefaultLandMovementMode = MOVE_Walking;
    /** Seconds; longer ticks are cut into sub-steps. */
    float MaxSimulationTimeStep = 0.05f;
    int32 MaxSimulationIterations = 8;

    virtual void SetMovementMode(EMovementMode NewMovementMode);
    /** DefaultLandMovementMode; falling when that is walking and there is no floor below. */
    void SetDefaultMovementMode();
    bool IsFalling() const;
    bool IsMovingOnGround() const;
    FVector GetCurrentAcceleration() const { return Acceleration; }
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetMaxBrakingDeceleration() const;
    float GetMaxSpeed() const override;
    /** The world's gravity times GravityScale. */
    float GetGravityZ() const override;
    /** Starts a jump (Velocity.Z at least JumpZVelocity, falling) when the character can jump. */
    virtual bool DoJump(bool bReplayingMoves);
    /** Walking or falling. */
    bool CanAttemptJump() const;
    ACharacter* GetCharacterOwner() const { return CharacterOwner; }

    /** Also takes the updated component's owner as the character owner. */
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
    /** Jump input, acceleration from the input, the move, then the jump input is cleared. */
    virtual void ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds);
    virtual void PerformMovement(float DeltaTime);
    /** Runs the current mode's physics for the remaining time. */
    virtual void StartNewPhysics(float DeltaTime, int32 Iterations);
    virtual void PhysWalking(float DeltaTime, int32 Iterations);
    virtual void PhysFalling(float DeltaTime, int32 Iterations);
    virtual void PhysicsRotation(float DeltaTime);
    virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
    virtual void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);
    /** Landed on the character, then walking for the remaining time. */
    virtual void ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations);
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode);
    /** The sub-step for the remaining time: halves of long remainders, at most MaxSimulationTimeStep. */
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
    /** More than 1% over MaxSpeed. */
    bool IsExceedingMaxSpeed(float MaxSpeed) const;
    /** The acceleration's horizontal part times AirControl (boosted at low speed). */
    FVector GetFallingLateralAcceleration() const;

    ACharacter* CharacterOwner = nullptr;
    /** Units per second squared, from the last consumed input. */
    FVector Acceleration = FVector::ZeroVector;
    /** The input's size, 0 to 1: the share of the maximum speed it asks for. */
    float AnalogInputModifier = 0.f;

private:
    /** One walking sub-step; false when the character started falling. */
    bool WalkStep(float DeltaTime);
    /** Air control, the jump's remaining push and gravity over one falling sub-step. */
    void UpdateFallVelocity(float DeltaTime);
    /** One falling sub-step; true (with the floor in OutLanding) when the character landed. */
    bool FallStep(float DeltaTime, FHitResult& OutLanding);
    FRotator ComputeOrientToMovementRotation(const FRotator& CurrentRotation) const;
};
