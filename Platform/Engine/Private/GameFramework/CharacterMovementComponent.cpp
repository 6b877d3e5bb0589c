/*
 * Simulates a character's movement: a tick turns the pending input into an acceleration, advances
 * the velocity, places the capsule and then turns it. ControlledCharacterMove sets up the
 * acceleration, and StartNewPhysics picks walking or falling by MovementMode. Both split the time
 * into sub-steps and, when the mode changes midway, hand the unused time back to StartNewPhysics
 * with the iteration count so far, which bounds the work. Velocity, Acceleration and MovementMode
 * carry the state between steps, while FCapsuleProbes tells each step what stands in the way.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/CapsuleProbes.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"

namespace
{
/** Shorter steps are not simulated. */
constexpr float MinTickTime = 1e-6f;
/** Braking below this speed stops the character. */
constexpr float BrakeToStopVelocity = 10.f;
/** Braking is simulated in steps of at most this many seconds. */
constexpr float BrakingSubStepTime = 1.f / 33.f;
// Limits speed along gravity only; NewFallVelocity leaves speed against gravity alone.
constexpr float TerminalVelocity = 4000.f;
// In degrees; the constructor stores its cosine, about 0.71, as the smallest floor normal Z that
// can be walked on.
constexpr float WalkableFloorAngle = 44.765f;

FVector ClampToMaxSize(const FVector& V, float MaxSize)
{
    if (MaxSize < KINDA_SMALL_NUMBER)
    {
        return FVector::ZeroVector;
    }
    const float SizeSquared = V.SizeSquared();
    return SizeSquared > FMath::Square(MaxSize) ? V * (MaxSize / FMath::Sqrt(SizeSquared)) : V;
}

/** Current turned toward Desired by at most DeltaRate degrees the short way round, in [0, 360). */
float FixedTurn(float Current, float Desired, float DeltaRate)
{
    const float From = FRotator::ClampAxis(Current);
    if (DeltaRate == 0.f)
    {
        return From;
    }
    // Normalizing picks the short way: from 350 to 10 the difference is 20, not -340, so a
    // DeltaRate of 5 gives 355.
    const float Difference = FRotator::NormalizeAxis(FRotator::ClampAxis(Desired) - From);
    const float Step = FMath::Min(FMath::Abs(Difference), FMath::Abs(DeltaRate));
    return FRotator::ClampAxis(From + (Difference < 0.f ? -Step : Step));
}

/** A negative rate turns at once. */
float AxisDeltaRotation(float AxisRotationRate, float DeltaTime)
{
    // 360 is more than the 180 degrees that two angles can differ by, so FixedTurn arrives in one
    // step.
    return AxisRotationRate >= 0.f ? AxisRotationRate * DeltaTime : 360.f;
}

FRotator DirectionRotation(const FVector& Direction)
{
    // Pitch comes from the height over the horizontal length, yaw from X and Y. A direction says
    // nothing about roll, which stays zero.
    return FRotator(FMath::RadiansToDegrees(FMath::Atan2(Direction.Z, Direction.Size2D())),
                    FMath::RadiansToDegrees(FMath::Atan2(Direction.Y, Direction.X)), 0.f);
}

fenwold::engine::FCapsuleProbes ProbesFor(const UWorld& World, const ACharacter& Character, float MaxStepHeight,
                                          float WalkableFloorZ)
{
    const UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
    // Built anew for each use, so a changed capsule size, scale or step height counts from the
    // next step on. The result refers to World and must not outlive it.
    return fenwold::engine::FCapsuleProbes(
        World, &Character,
        {Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight(), MaxStepHeight, WalkableFloorZ});
}

FVector NewFallVelocity(const FVector& InitialVelocity, float GravityZ, float DeltaTime)
{
    FVector Result = InitialVelocity + FVector(0.f, 0.f, GravityZ * DeltaTime);
    // The sign lets one comparison serve gravity in either direction. With gravity -980, a fall at
    // -3950 would reach -4048 after 0.1 s and is held at -4000.
    const float GravityDirection = GravityZ < 0.f ? -1.f : 1.f;
    if (GravityZ != 0.f && Result.Z * GravityDirection > TerminalVelocity)
    {
        Result.Z = TerminalVelocity * GravityDirection;
    }
    return Result;
}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent() : UCharacterMovementComponent(FObjectInitializer::Get()) {}

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UPawnMovementComponent(ObjectInitializer)
{
    WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UPawnMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    // Null when the pawn is not an ACharacter; TickComponent then does no movement.
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

bool UCharacterMovementComponent::IsFalling() const
{
    return MovementMode == MOVE_Falling && UpdatedComponent;
}

bool UCharacterMovementComponent::IsMovingOnGround() const
{
    return (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking) && UpdatedComponent;
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    return IsMovingOnGround() || IsFalling();
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
    case MOVE_Falling:
        // Falling shares the walking limit, so CalcVelocity caps sideways speed in the air as on
        // the ground. Modes not listed get zero.
        return MaxWalkSpeed;
    default:
        return 0.f;
    }
}

float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        return BrakingDecelerationWalking;
    case MOVE_Falling:
        return BrakingDecelerationFalling;
    default:
        return 0.f;
    }
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return UPawnMovementComponent::GetGravityZ() * GravityScale;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
    // Setting the current mode again must not notify anyone: a jump in mid-air sets MOVE_Falling
    // while already falling.
    if (NewMovementMode == MovementMode)
    {
        return;
    }
    const EMovementMode PreviousMovementMode = MovementMode;
    // Stored before the notification, because the handlers ask IsFalling and IsMovingOnGround
    // about the new mode.
    MovementMode = NewMovementMode;
    OnMovementModeChanged(PreviousMovementMode);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode)
{
    if (IsMovingOnGround())
    {
        // Landing drops the fall speed here; walking takes its height from the floor, not from the
        // velocity.
        Velocity.Z = 0.f;
    }
    else if (MovementMode == MOVE_None)
    {
        StopMovementImmediately();
        if (CharacterOwner)
        {
            CharacterOwner->ResetJumpState();
        }
    }
    if (CharacterOwner)
    {
        CharacterOwner->OnMovementModeChanged(PreviousMovementMode);
    }
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
    SetMovementMode(DefaultLandMovementMode);
    // Only walking needs a floor, and the probes need the component, the owner and the world.
    if (MovementMode != MOVE_Walking || !UpdatedComponent || !CharacterOwner || !GetWorld())
    {
        return;
    }
    const fenwold::engine::FCapsuleProbes Probes =
        ProbesFor(*GetWorld(), *CharacterOwner, MaxStepHeight, WalkableFloorZ);
    // Without a walkable floor within reach the character starts by falling, and the owner is told
    // of both mode changes.
    if (!Probes.FindFloor(UpdatedComponent->GetComponentLocation()).bWalkable)
    {
        SetMovementMode(MOVE_Falling);
    }
}

bool UCharacterMovementComponent::DoJump(bool)
{
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    // Max replaces a fall or a slower rise but keeps a faster one: with JumpZVelocity 420, -300
    // becomes 420 and 600 stays 600.
    Velocity.Z = FMath::Max(Velocity.Z, JumpZVelocity);
    // Leaving the walking mode is what keeps the new Velocity.Z, since WalkStep would zero it.
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    // Taken before the early returns, so that input given while the character cannot move does not
    // pile up for later.
    const FVector InputVector = ConsumeInputVector();
    UPawnMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!UpdatedComponent || !CharacterOwner || !GetWorld() || MovementMode == MOVE_None)
    {
        return;
    }
    // A character without a controller moves only if bRunPhysicsWithNoController asks for it; one
    // with a controller must be controlled locally.
    if (CharacterOwner->IsLocallyControlled() || (!CharacterOwner->Controller && bRunPhysicsWithNoController))
    {
        ControlledCharacterMove(InputVector, DeltaTime);
    }
}

void UCharacterMovementComponent::ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds)
{
    // Comes before the physics, so that a jump pressed now already rises in this update.
    // ClearJumpInput follows the physics and adds this update's time to the press.
    CharacterOwner->CheckJumpInput(DeltaSeconds);
    // Walking and falling characters take no vertical input.
    const FVector Constrained =
        IsMovingOnGround() || IsFalling() ? FVector(InputVector.X, InputVector.Y, 0.f) : InputVector;
    // Clamping the input to length 1 keeps diagonals from being stronger: (1, 1) has length 1.41
    // and is scaled back to 1.
    Acceleration = ClampToMaxSize(Constrained, 1.f) * GetMaxAcceleration();
    // The share of full acceleration asked for. CalcVelocity scales the top speed by it, so half
    // input reaches half of GetMaxSpeed.
    AnalogInputModifier = Acceleration.SizeSquared() > 0.f && GetMaxAcceleration() > SMALL_NUMBER
                              ? FMath::Clamp(Acceleration.Size() / GetMaxAcceleration(), 0.f, 1.f)
                              : 0.f;
    PerformMovement(DeltaSeconds);
    CharacterOwner->ClearJumpInput(DeltaSeconds);
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
    StartNewPhysics(DeltaTime, 0);
    PhysicsRotation(DeltaTime);
}

float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    // The last iteration takes whatever remains.
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        // Halving avoids a tiny last step: with a limit of 0.05, a rest of 0.06 becomes two steps
        // of 0.03 instead of 0.05 and 0.01. The callers count an iteration before asking, so the
        // last one allowed takes the whole rest, however long.
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(MinTickTime, RemainingTime);
}

void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
    // Also ends the chain of calls between walking and falling: the time shrinks and the iteration
    // count grows with each step taken.
    if (DeltaTime < MinTickTime || Iterations >= MaxSimulationIterations || !UpdatedComponent)
    {
        return;
    }
    switch (MovementMode)
    {
    case MOVE_Walking:
        PhysWalking(DeltaTime, Iterations);
        break;
    case MOVE_Falling:
        PhysFalling(DeltaTime, Iterations);
        break;
    default:
        break;
    }
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MinTickTime && Iterations < MaxSimulationIterations)
    {
        ++Iterations;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        // The character left the ground. The time left goes on in the new mode, with the
        // iterations already used.
        if (!WalkStep(TimeTick))
        {
            StartNewPhysics(RemainingTime, Iterations);
            return;
        }
    }
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MinTickTime && Iterations < MaxSimulationIterations)
    {
        ++Iterations;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        FHitResult Landing;
        // Landing ends the fall early within the update; the time left is spent in the mode that
        // ProcessLanded sets.
        if (FallStep(TimeTick, Landing))
        {
            ProcessLanded(Landing, RemainingTime, Iterations);
            return;
        }
    }
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations)
{
    // Landed runs while the mode is still falling and Velocity still holds the impact speed. The
    // mode change after it clears Velocity.Z and lets the owner reset its jumps.
    CharacterOwner->Landed(Hit);
    SetMovementMode(MOVE_Walking);
    StartNewPhysics(RemainingTime, Iterations);
}

bool UCharacterMovementComponent::WalkStep(float DeltaTime)
{
    const fenwold::engine::FCapsuleProbes Probes =
        ProbesFor(*GetWorld(), *CharacterOwner, MaxStepHeight, WalkableFloorZ);
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    Acceleration.Z = 0.f;
    Velocity.Z = 0.f;
    // Both vertical parts are zeroed first, so friction, braking and the speed limit act on
    // horizontal speed alone.
    CalcVelocity(DeltaTime, GroundFriction, false, GetMaxBrakingDeceleration());

    const FVector Wanted = Velocity * DeltaTime;
    FVector WallNormal;
    FVector Delta = Probes.LimitByWalls(OldLocation, Wanted, WallNormal);
    // Looked for where the limited move ends, so a step up or down is found in the same step that
    // reaches it.
    fenwold::engine::FCapsuleProbes::FFloor Floor = Probes.FindFloor(OldLocation + Delta);
    if (Floor.bBlocked)
    {
        // Something stands higher than a step right where the move would end: stay.
        Delta = FVector::ZeroVector;
        // The old spot is probed again because the result for the blocked end says nothing about
        // the floor the character still stands on.
        Floor = Probes.FindFloor(OldLocation);
    }
    FVector NewLocation = OldLocation + Delta;
    if (Floor.bWalkable)
    {
        // Setting the centre a half height above the floor is what climbs steps and follows
        // slopes: with half height 88 and a floor at 20 it goes to 108. The change in height does
        // not enter Velocity.
        NewLocation.Z = Floor.Hit.ImpactPoint.Z + CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    }
    UpdatedComponent->SetWorldLocation(NewLocation);
    // A move cut short must also cost speed, or the character would keep pushing at full speed
    // into the wall. DeltaTime is at least MinTickTime here, so the division is sound.
    if (Delta != Wanted)
    {
        Velocity = Delta / DeltaTime;
    }
    // Being blocked even at the old spot does not count as having no floor: the character stays in
    // walking mode.
    if (!Floor.bWalkable && !Floor.bBlocked)
    {
        SetMovementMode(MOVE_Falling);
        return false;
    }
    return true;
}

void UCharacterMovementComponent::UpdateFallVelocity(float DeltaTime)
{
    const FVector OldVelocity = Velocity;
    // Air control moves the character sideways, as walking would with AirControl of the acceleration and no
    // friction.
    const FVector SavedAcceleration = Acceleration;
    // CalcVelocity reads the members Acceleration and Velocity, so both are set up for it and put
    // back afterwards. With Velocity.Z at zero, neither the sideways speed limit nor falling
    // brakes touch the vertical speed.
    Acceleration = GetFallingLateralAcceleration();
    Velocity.Z = 0.f;
    CalcVelocity(DeltaTime, 0.f, false, GetMaxBrakingDeceleration());
    Velocity.Z = OldVelocity.Z;
    Acceleration = SavedAcceleration;

    if (CharacterOwner->JumpForceTimeRemaining > 0.f)
    {
        // Min makes the countdown end at exactly zero. Reaching zero also ends the key press, so a
        // held jump stops pushing.
        CharacterOwner->JumpForceTimeRemaining -= FMath::Min(CharacterOwner->JumpForceTimeRemaining, DeltaTime);
        if (CharacterOwner->JumpForceTimeRemaining <= 0.f)
        {
            CharacterOwner->ResetJumpState();
        }
    }
    Velocity = NewFallVelocity(Velocity, GetGravityZ(), DeltaTime);
}

bool UCharacterMovementComponent::FallStep(float DeltaTime, FHitResult& OutLanding)
{
    const fenwold::engine::FCapsuleProbes Probes =
        ProbesFor(*GetWorld(), *CharacterOwner, MaxStepHeight, WalkableFloorZ);
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    // Kept because UpdateFallVelocity overwrites Velocity and the move needs both. Rising at 420
    // under gravity -980 for 0.1 s gives 322, so the step climbs (420 + 322) * 0.05 = 37.1.
    const FVector OldVelocity = Velocity;
    UpdateFallVelocity(DeltaTime);
    // The mean of the old and new velocity: exact under constant gravity.
    const FVector Delta = (OldVelocity + Velocity) * (0.5f * DeltaTime);

    FVector WallNormal;
    // The sideways part is settled first; the ceiling and the ground are then probed from where it
    // ends.
    FVector Across = Probes.LimitByWalls(OldLocation, Delta, WallNormal);
    if ((Velocity | WallNormal) < 0.f)
    {
        // Removes only the speed into the wall: (300, 100) against the normal (-1, 0) becomes (0,
        // 100). With no wall the normal is zero, the product is zero and nothing changes.
        Velocity -= WallNormal * (Velocity | WallNormal);
    }
    // A rising step looks for ceilings only and never lands.
    if (Delta.Z > 0.f)
    {
        bool bHitCeiling = false;
        const float Rise = Probes.LimitRise(OldLocation + Across, Delta.Z, bHitCeiling);
        if (bHitCeiling)
        {
            // The rise ends at the ceiling, and gravity pulls the character down from the next
            // step on.
            Velocity.Z = 0.f;
        }
        UpdatedComponent->SetWorldLocation(OldLocation + Across + FVector(0.f, 0.f, Rise));
        return false;
    }
    FHitResult Hit = Probes.FindSurfaceBelow(OldLocation + Across, -Delta.Z);
    if (Hit.bStartPenetrating)
    {
        // The sideways move ends inside something: drop straight down instead.
        Across = FVector::ZeroVector;
        // Probed again from the old spot, since the first hit describes the place that was given
        // up.
        Hit = Probes.FindSurfaceBelow(OldLocation, -Delta.Z);
    }
    const float HalfHeight = CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    FVector NewLocation = OldLocation + Across + FVector(0.f, 0.f, Delta.Z);
    if (Hit.IsValidBlockingHit())
    {
        // Stops the capsule's bottom at the surface instead of letting the full drop pass through
        // it. This holds for steep surfaces as well.
        NewLocation.Z = Hit.ImpactPoint.Z + HalfHeight;
        if (Probes.IsWalkable(Hit))
        {
            UpdatedComponent->SetWorldLocation(NewLocation);
            OutLanding = Hit;
            return true;
        }
        // Too steep to stand on: slide along it.
        Velocity -= Hit.ImpactNormal * FMath::Min(0.f, Velocity | Hit.ImpactNormal);
    }
    UpdatedComponent->SetWorldLocation(NewLocation);
    return false;
}

FVector UCharacterMovementComponent::GetFallingLateralAcceleration() const
{
    FVector FallAcceleration(Acceleration.X, Acceleration.Y, 0.f);
    if (FallAcceleration.SizeSquared() > 0.f)
    {
        // The factor scales the walking acceleration. Below the threshold speed it is boosted but
        // never above 1: 0.05 with a multiplier of 2 gives 0.1, and 0.8 gives 1 instead of 1.6.
        float TickAirControl = AirControl;
        if (TickAirControl != 0.f && AirControlBoostMultiplier > 0.f &&
            Velocity.X * Velocity.X + Velocity.Y * Velocity.Y < FMath::Square(AirControlBoostVelocityThreshold))
        {
            TickAirControl = FMath::Min(1.f, AirControlBoostMultiplier * TickAirControl);
        }
        FallAcceleration = ClampToMaxSize(FallAcceleration * TickAirControl, GetMaxAcceleration());
    }
    return FallAcceleration;
}

bool UCharacterMovementComponent::IsExceedingMaxSpeed(float MaxSpeed) const
{
    // 1% over, to allow for rounding.
    return Velocity.SizeSquared() > FMath::Square(FMath::Max(0.f, MaxSpeed)) * 1.01f;
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
    Friction = FMath::Max(0.f, Friction);
    const float MaxInputSpeed = FMath::Max(GetMaxSpeed() * AnalogInputModifier, 0.f);
    const bool bZeroAcceleration = Acceleration.IsZero();
    // Measured before any change, because it decides both whether to brake and whether braking may
    // end below the limit.
    const bool bVelocityOverMax = IsExceedingMaxSpeed(MaxInputSpeed);

    if (bZeroAcceleration || bVelocityOverMax)
    {
        const FVector OldVelocity = Velocity;
        ApplyVelocityBraking(DeltaTime, Friction, BrakingDeceleration);
        // Braking does not take a character that accelerates onward below the limit it started above.
        if (bVelocityOverMax && Velocity.SizeSquared() < FMath::Square(MaxInputSpeed) &&
            (Acceleration | OldVelocity) > 0.f)
        {
            Velocity = OldVelocity.GetSafeNormal() * MaxInputSpeed;
        }
    }
    else
    {
        // Friction turns the velocity toward the acceleration.
        const FVector AccelerationDirection = Acceleration.GetSafeNormal();
        const float Speed = Velocity.Size();
        // Pulls toward a velocity of the same speed along the acceleration. Friction 8 over 0.05 s
        // goes 0.4 of the way; the cap of 1 keeps long steps from overshooting.
        Velocity = Velocity - (Velocity - AccelerationDirection * Speed) * FMath::Min(DeltaTime * Friction, 1.f);
    }
    if (bFluid)
    {
        Velocity = Velocity * (1.f - FMath::Min(Friction * DeltaTime, 1.f));
    }
    if (!bZeroAcceleration)
    {
        // A character still over the limit may turn but not gain speed: at 800 with a limit of
        // 600, the cap is 800. Otherwise the limit applies as it stands.
        const float NewMaxInputSpeed = IsExceedingMaxSpeed(MaxInputSpeed) ? Velocity.Size() : MaxInputSpeed;
        Velocity = ClampToMaxSize(Velocity + Acceleration * DeltaTime, NewMaxInputSpeed);
    }
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (Velocity.IsZero() || DeltaTime < MinTickTime)
    {
        return;
    }
    Friction = FMath::Max(0.f, Friction * FMath::Max(0.f, BrakingFrictionFactor));
    BrakingDeceleration = FMath::Max(0.f, BrakingDeceleration);
    const bool bZeroFriction = Friction == 0.f;
    const bool bZeroBraking = BrakingDeceleration == 0.f;
    if (bZeroFriction && bZeroBraking)
    {
        return;
    }
    const FVector OldVelocity = Velocity;
    // Worked out once from the starting direction, so the constant part of the braking stays the
    // same in all sub-steps.
    const FVector ReverseAcceleration =
        bZeroBraking ? FVector::ZeroVector : Velocity.GetSafeNormal() * -BrakingDeceleration;
    // Friction is applied in sub-steps, so that low frame rates brake about as high ones do.
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MinTickTime)
    {
        // Constant deceleration alone gives the same result in one step, so only friction is
        // split. A time of 0.05 s is more than 1/33 s and becomes two steps of 0.025.
        const float Step = RemainingTime > BrakingSubStepTime && !bZeroFriction
                               ? FMath::Min(BrakingSubStepTime, RemainingTime * 0.5f)
                               : RemainingTime;
        RemainingTime -= Step;
        Velocity = Velocity + (Velocity * -Friction + ReverseAcceleration) * Step;
        // Braking may stop the character but not drive it backwards, so a velocity that has turned
        // round becomes zero.
        if ((Velocity | OldVelocity) <= 0.f)
        {
            Velocity = FVector::ZeroVector;
            return;
        }
    }
    const float SpeedSquared = Velocity.SizeSquared();
    // Friction alone only creeps toward zero, so almost no speed counts as none. With a braking
    // deceleration, anything up to BrakeToStopVelocity stops.
    if (SpeedSquared <= KINDA_SMALL_NUMBER || (!bZeroBraking && SpeedSquared <= FMath::Square(BrakeToStopVelocity)))
    {
        Velocity = FVector::ZeroVector;
    }
}

FRotator UCharacterMovementComponent::ComputeOrientToMovementRotation(const FRotator& CurrentRotation) const
{
    // Without input there is no direction to face, and the character keeps the rotation it has.
    return Acceleration.SizeSquared() < KINDA_SMALL_NUMBER ? CurrentRotation : DirectionRotation(Acceleration);
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
    if (!(bOrientRotationToMovement || bUseControllerDesiredRotation) || !UpdatedComponent || !CharacterOwner ||
        (!CharacterOwner->Controller && !bRunPhysicsWithNoController))
    {
        return;
    }
    const FRotator CurrentRotation = UpdatedComponent->GetComponentRotation();
    FRotator DesiredRotation;
    // Facing the movement wins when both options are set; the controller's rotation is used only
    // without it.
    if (bOrientRotationToMovement)
    {
        DesiredRotation = ComputeOrientToMovementRotation(CurrentRotation);
    }
    else if (CharacterOwner->Controller)
    {
        DesiredRotation = CharacterOwner->Controller->GetDesiredRotation();
    }
    else
    {
        return;
    }
    // On the ground and in a fall the character stays upright and only yaw follows the wish. Other
    // modes may pitch and roll.
    DesiredRotation = IsMovingOnGround() || IsFalling()
                          ? FRotator(0.f, FRotator::NormalizeAxis(DesiredRotation.Yaw), 0.f)
                          : DesiredRotation.GetNormalized();
    const float AngleTolerance = 1e-3f;
    // Avoids setting the rotation again for differences that are mere rounding.
    if (CurrentRotation.Equals(DesiredRotation, AngleTolerance))
    {
        return;
    }
    // The axes turn independently, each at its own rate, so they may arrive at different times.
    const FRotator NewRotation(
        FixedTurn(CurrentRotation.Pitch, DesiredRotation.Pitch, AxisDeltaRotation(RotationRate.Pitch, DeltaTime)),
        FixedTurn(CurrentRotation.Yaw, DesiredRotation.Yaw, AxisDeltaRotation(RotationRate.Yaw, DeltaTime)),
        FixedTurn(CurrentRotation.Roll, DesiredRotation.Roll, AxisDeltaRotation(RotationRate.Roll, DeltaTime)));
    UpdatedComponent->SetWorldRotation(NewRotation);
}
