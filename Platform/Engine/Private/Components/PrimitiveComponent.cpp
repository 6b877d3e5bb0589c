/*
 * Owns the collision shapes of a component. Physics state creation asks AddCollisionShapes() for
 * them and keeps their ids with a weak reference to the collision world that issued them. Changes
 * of collision type or transform rebuild the shapes.
 */
#include "Components/PrimitiveComponent.h"

#include "Engine/World.h"
#include "World/WorldCollision.h"

UPrimitiveComponent::UPrimitiveComponent() : UPrimitiveComponent(FObjectInitializer::Get()) {}

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
}

UPrimitiveComponent::~UPrimitiveComponent()
{
    // A component collected while registered takes its shapes with it; a world that went first took them already.
    RemoveCollisionShapes();
}

void UPrimitiveComponent::SetCastShadow(bool NewCastShadow)
{
    if (CastShadow != NewCastShadow)
    {
        CastShadow = NewCastShadow;
        MarkRenderStateDirty();
    }
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    if (CollisionEnabled != NewType)
    {
        CollisionEnabled = NewType;
        // Creation checks the new type again, so leaving the two query types removes the shapes
        // without replacement.
        RecreatePhysicsState();
    }
}

bool UPrimitiveComponent::ShouldCreatePhysicsState() const
{
    return GetWorld() && GetWorld()->GetCollision() &&
           (CollisionEnabled == ECollisionEnabled::QueryOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics);
}

void UPrimitiveComponent::OnCreatePhysicsState()
{
    // Needs no null check: ShouldCreatePhysicsState() has just tested both the world and its
    // collision.
    const std::shared_ptr<fenwold::engine::FWorldCollision>& Collision = GetWorld()->GetCollision();
    // Removal must go to the world that issued the ids, even if GetWorld() has changed by then.
    ShapesCollision = Collision;
    Shapes = AddCollisionShapes(*Collision);
}

void UPrimitiveComponent::OnDestroyPhysicsState()
{
    RemoveCollisionShapes();
}

void UPrimitiveComponent::RemoveCollisionShapes()
{
    // If the collision world is gone, the ids are simply forgotten. Clearing both fields makes a
    // repeated call harmless.
    if (const auto Collision = ShapesCollision.lock())
    {
        for (const uint32 Shape : Shapes)
        {
            Collision->Remove(Shape);
        }
    }
    Shapes.clear();
    ShapesCollision.reset();
}

void UPrimitiveComponent::OnUpdateTransform()
{
    USceneComponent::OnUpdateTransform();
    if (HasValidPhysicsState())
    {
        RecreatePhysicsState();
    }
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UPrimitiveComponent)
