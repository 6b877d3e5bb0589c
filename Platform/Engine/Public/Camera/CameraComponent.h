// Engine layer: UCameraComponent, a view point attached to an actor.
// [x] FieldOfView, AspectRatio, bUsePawnControlRotation (the owning pawn's view rotation, when a local player
//     controls it), GetCameraView
// [ ] projection modes, post-process settings, camera shakes and lens effects, the editor's camera mesh
#pragma once

#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"

class UCameraComponent : public USceneComponent
{
    GENERATED_BODY()
public:
    UCameraComponent();
    explicit UCameraComponent(const FObjectInitializer& ObjectInitializer);

    /** Horizontal, in degrees. */
    float FieldOfView = 90.f;
    /** Width over height. */
    float AspectRatio = 1.777778f;
    /** Takes the owning pawn's view rotation when the view is asked for, if a local player controls the pawn. */
    bool bUsePawnControlRotation = false;

    /** The camera's location, rotation and field of view (turning it first when bUsePawnControlRotation asks). */
    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
