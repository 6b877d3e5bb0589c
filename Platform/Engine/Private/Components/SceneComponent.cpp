/*
 * Arranges components in a tree and caches each one's world transform. Setters store values
 * relative to the parent, then UpdateComponentToWorld() recomputes the cache, calls
 * OnUpdateTransform() and descends through the children. World-space setters convert to relative
 * values first, so the relative fields remain the source of truth.
 */
#include "Components/SceneComponent.h"

#include "GameFramework/Actor.h"

DEFINE_LOG_CATEGORY_STATIC(LogSceneComponent, Log, All);

namespace
{
/** The transform that, applied before Parent, gives World. */
FTransform RelativeTo(const FTransform& World, const FTransform& Parent)
{
    // Undoes the parent's part of a composition. With an unrotated parent at x = 10 and scale 2,
    // world x = 14 becomes relative x = 2, and world scale 1 becomes 0.5.
    const FQuat Rotation = Parent.GetRotation().Inverse() * World.GetRotation();
    return FTransform(Rotation, Parent.InverseTransformPosition(World.GetLocation()),
                      World.GetScale3D() / Parent.GetScale3D());
}
} // namespace

USceneComponent::USceneComponent() : USceneComponent(FObjectInitializer::Get()) {}

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer) : UActorComponent(ObjectInitializer) {}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // Walks up from the new parent to refuse a loop, in which the recursive transform update would
    // never end. Passing the component itself is caught on the first round.
    for (const USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
    {
        if (Ancestor == this)
        {
            UE_LOG(LogSceneComponent, Error, TEXT("Cannot attach %s to %s: that would attach it to itself"), *GetName(),
                   *InParent->GetName());
            return;
        }
    }
    // Leaves the old parent's list first, so the component is never a child of two parents. A null
    // InParent just detaches it.
    if (AttachParent)
    {
        AttachParent->AttachChildren.Remove(this);
    }
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    if (AttachParent)
    {
        AttachParent->AttachChildren.Add(this);
    }
    // The relative values are kept, so attaching usually moves the component in the world.
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation)
{
    RelativeLocation = NewLocation;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation)
{
    RelativeRotation = NewRotation;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    RelativeScale3D = NewScale3D;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform)
{
    // All three parts are stored before one update, so the subtree is recomputed, and its
    // collision rebuilt, once instead of three times.
    RelativeLocation = NewTransform.GetLocation();
    RelativeRotation = NewTransform.Rotator();
    RelativeScale3D = NewTransform.GetScale3D();
    UpdateComponentToWorld();
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform)
{
    // The parent's transform is divided out here and multiplied back in by
    // UpdateComponentToWorld().
    SetRelativeTransform(AttachParent ? RelativeTo(NewTransform, AttachParent->GetSocketTransform(AttachSocketName))
                                      : NewTransform);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation)
{
    // Starts from the cached world transform so that rotation and scale keep their world values.
    FTransform World = ComponentToWorld;
    World.SetLocation(NewLocation);
    SetWorldTransform(World);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation)
{
    FTransform World = ComponentToWorld;
    World.SetRotation(NewRotation.Quaternion());
    SetWorldTransform(World);
}

// The socket name is ignored: every socket sits at the component's own transform. In the default
// case that is the identity, the component relative to itself.
FTransform USceneComponent::GetSocketTransform(FName, ERelativeTransformSpace TransformSpace) const
{
    switch (TransformSpace)
    {
    case RTS_World:
        return ComponentToWorld;
    case RTS_Actor:
        return GetOwner() ? RelativeTo(ComponentToWorld, GetOwner()->GetActorTransform()) : ComponentToWorld;
    default:
        return FTransform::Identity;
    }
}

void USceneComponent::UpdateComponentToWorld()
{
    const FTransform Relative = GetRelativeTransform();
    // The relative transform applies first, then the parent's. The parent's cache must already be
    // current, which is why updates run from parent to child.
    ComponentToWorld = AttachParent ? Relative * AttachParent->GetSocketTransform(AttachSocketName) : Relative;
    OnUpdateTransform();
    UpdateChildTransforms();
}

void USceneComponent::UpdateChildTransforms()
{
    for (USceneComponent* Child : AttachChildren)
    {
        Child->UpdateComponentToWorld();
    }
}

void USceneComponent::OnRegister()
{
    UActorComponent::OnRegister();
    UpdateComponentToWorld();
}

DEFINE_VTABLE_PTR_HELPER_CTOR(USceneComponent)
