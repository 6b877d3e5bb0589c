// Engine layer: USphereComponent, a sphere around the component's origin.
// [x] InitSphereRadius / SetSphereRadius, the unscaled and scaled radius
// [ ] collision: traces never hit a sphere; overlaps, sweeps and physics bodies
#pragma once

#include "Components/ShapeComponent.h"

class USphereComponent : public UShapeComponent
{
    GENERATED_BODY()
public:
    USphereComponent();
    explicit USphereComponent(const FObjectInitializer& ObjectInitializer);

    /** For constructors: sets the radius as SetSphereRadius does, without updating anything. */
    void InitSphereRadius(float InSphereRadius);
    /** Radius = max(0, InSphereRadius). */
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);

    float GetUnscaledSphereRadius() const { return SphereRadius; }
    float GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }

private:
    float SphereRadius = 32.f;
};
