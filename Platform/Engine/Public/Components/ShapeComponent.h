// Engine layer: UShapeComponent, the base of the simple collision shapes (capsule, sphere).
// [x] the shared base of UCapsuleComponent and USphereComponent
// [ ] collision: a shape adds nothing to the world's traces (they see world-static landscapes and meshes only),
//     overlaps, body setup, navigation, editor drawing
#pragma once

#include "Components/PrimitiveComponent.h"

class UShapeComponent : public UPrimitiveComponent
{
    GENERATED_BODY()
public:
    UShapeComponent();
    explicit UShapeComponent(const FObjectInitializer& ObjectInitializer);

protected:
    /** The shape's scale: the smallest of the world scale's absolute axes. */
    float GetShapeScale() const;
};
