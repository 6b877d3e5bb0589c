// Engine layer: UMovementComponent, the base of components that move another component of their actor.
// [x] UpdatedComponent (the owner's root at registration, unless one was set before), Velocity,
//     SetUpdatedComponent, StopMovementImmediately, GetGravityZ (the world's gravity: -980), GetMaxSpeed
// [ ] physics volumes, plane constraints, sweeps and hit handling, tick registration follow-up, slide helpers
#pragma once

#include "Components/ActorComponent.h"

class UPrimitiveComponent;
class USceneComponent;

class UMovementComponent : public UActorComponent
{
    GENERATED_BODY()
public:
    UMovementComponent();
    explicit UMovementComponent(const FObjectInitializer& ObjectInitializer);

    /** The component moved (normally the owner's root). */
    USceneComponent* UpdatedComponent = nullptr;
    /** UpdatedComponent, if it is a primitive. */
    UPrimitiveComponent* UpdatedPrimitive = nullptr;
    /** Units per second. */
    FVector Velocity = FVector::ZeroVector;
    /** Takes the owner's root as the updated component at registration when none is set. */
    bool bAutoRegisterUpdatedComponent = true;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    /** Zeroes the velocity. */
    virtual void StopMovementImmediately();
    /** Gravity along Z, in units per second squared. */
    virtual float GetGravityZ() const;
    virtual float GetMaxSpeed() const { return 0.f; }

protected:
    void OnRegister() override;
};
