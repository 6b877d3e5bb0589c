// Engine layer: UCapsuleComponent, a capsule (radius and half-height) around the component's origin.
// [x] InitCapsuleSize / SetCapsuleSize (radius at least 0, half-height at least the radius), the unscaled and scaled
//     radius and half-height (scaled by the smallest axis of the world scale)
// [ ] collision: traces never hit a capsule; overlaps, sweeps and physics bodies
#pragma once

#include "Components/ShapeComponent.h"

class UCapsuleComponent : public UShapeComponent
{
    GENERATED_BODY()
public:
    UCapsuleComponent();
    explicit UCapsuleComponent(const FObjectInitializer& ObjectInitializer);

    /** For constructors: sets the size as SetCapsuleSize does, without updating anything. */
    void InitCapsuleSize(float InRadius, float InHalfHeight);
    /** Radius = max(0, InRadius); half-height = max(0, InHalfHeight, radius). */
    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);

    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScale(); }
    float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScale(); }

private:
    /** From the centre to the top of the upper hemisphere. */
    float CapsuleHalfHeight = 44.f;
    float CapsuleRadius = 22.f;
};
