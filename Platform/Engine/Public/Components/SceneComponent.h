// Engine layer: USceneComponent, a component with a transform and attachment.
// [x] relative location, rotation and scale; SetupAttachment (parent and socket); the world transform from the
//     parent's socket, kept up to date for the children; relative and world setters; sockets (none of its own:
//     subclasses add theirs through GetSocketTransform and DoesSocketExist)
// [ ] attaching and detaching after construction, absolute location/rotation/scale, mobility, sweeps on moves
#pragma once

#include "Components/ActorComponent.h"

class USceneComponent : public UActorComponent
{
    GENERATED_BODY()
public:
    USceneComponent();
    explicit USceneComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, USceneComponent)

    /** Relative to the attach parent's socket, or to the world without a parent. */
    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector::OneVector;

    /** Sets the parent (and socket) to attach to; for constructors, before registration. */
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }

    void SetRelativeLocation(const FVector& NewLocation);
    void SetRelativeRotation(const FRotator& NewRotation);
    void SetRelativeScale3D(const FVector& NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform);
    /** Sets the relative transform that gives this world transform under the current parent. */
    void SetWorldTransform(const FTransform& NewTransform);
    void SetWorldLocation(const FVector& NewLocation);
    void SetWorldRotation(const FRotator& NewRotation);

    /** A socket's transform; for NAME_None or a socket the component lacks, the component's own. */
    virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
    FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
    FRotator GetSocketRotation(FName InSocketName) const { return GetSocketTransform(InSocketName).Rotator(); }
    virtual bool DoesSocketExist([[maybe_unused]] FName InSocketName) const { return false; }
    virtual bool HasAnySockets() const { return false; }

    /** Recomputes the world transform from the parent's socket, then the children's. */
    void UpdateComponentToWorld();
    void UpdateChildTransforms();

protected:
    /** After the world transform changed. */
    virtual void OnUpdateTransform() {}
    void OnRegister() override;

private:
    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;
    FTransform ComponentToWorld;
};
