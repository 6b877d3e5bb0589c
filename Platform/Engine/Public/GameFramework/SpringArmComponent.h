// Engine layer: USpringArmComponent, an arm that holds its children at a distance behind its origin.
// [x] the socket "SpringEndpoint" at origin + TargetOffset - DesiredRotation.Vector() * TargetArmLength + the
//     SocketOffset turned by the desired rotation, facing along the desired rotation; the desired rotation is the
//     component's own, or the owning pawn's view rotation with bUsePawnControlRotation, with the axes that
//     bInheritPitch / Yaw / Roll turn off taken from the relative rotation; the collision test (bDoCollisionTest)
//     shortens the arm to a blocking hit of a line from the origin to the end, ProbeSize short of it, ignoring the
//     owner; updated at registration and every tick, the children following the socket
// [ ] a sphere sweep for the probe (a line trace stands in), camera and rotation lag, the probe channel (every
//     trace here is world-static)
#pragma once

#include "Components/SceneComponent.h"

class USpringArmComponent : public USceneComponent
{
    GENERATED_BODY()
public:
    USpringArmComponent();
    explicit USpringArmComponent(const FObjectInitializer& ObjectInitializer);

    /** "SpringEndpoint": the socket at the end of the arm. */
    static const FName SocketName;

    /** Length of the arm when nothing is in the way. */
    float TargetArmLength = 300.f;
    /** Offset of the end, in the arm's desired rotation. */
    FVector SocketOffset = FVector::ZeroVector;
    /** Offset of the origin, in world space. */
    FVector TargetOffset = FVector::ZeroVector;
    /** How far the end stays from what the collision test hits. */
    float ProbeSize = 12.f;
    bool bDoCollisionTest = true;
    /** The arm takes the owning pawn's view rotation (its controller's control rotation). */
    bool bUsePawnControlRotation = false;
    bool bInheritPitch = true;
    bool bInheritYaw = true;
    bool bInheritRoll = true;

    /** The rotation the arm points along (backwards from the end to the origin, turned around). */
    FRotator GetTargetRotation() const;
    /** The end socket's transform for SocketName; any other name gives the component's own. */
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override { return InSocketName == SocketName; }
    bool HasAnySockets() const override { return true; }
    /** True while the collision test holds the end closer than TargetArmLength. */
    bool IsCollisionFixApplied() const { return bIsCameraFixed; }
    /** Where the end would be without the collision test, in world space. */
    FVector GetUnfixedCameraPosition() const { return UnfixedCameraPosition; }

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
    void OnRegister() override;
    /** Places the end socket (with the collision test when bDoTrace) and moves the children to it. */
    virtual void UpdateDesiredArmLocation(bool bDoTrace);

private:
    FVector RelativeSocketLocation = FVector::ZeroVector;
    FQuat RelativeSocketRotation = FQuat::Identity;
    FVector UnfixedCameraPosition = FVector::ZeroVector;
    bool bIsCameraFixed = false;
};
