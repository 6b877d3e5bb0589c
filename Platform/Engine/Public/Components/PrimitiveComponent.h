// Engine layer: UPrimitiveComponent, a scene component that can be drawn and can collide.
// [x] CastShadow / SetCastShadow, bSelectable, SetCollisionEnabled / GetCollisionEnabled; blocking shapes in the
//     world's collision while registered with query collision on, moved with the component
// [ ] per-channel responses and object types (every shape is world-static and blocks all channels), physics
//     simulation, overlaps and hit events, render proxies
#pragma once

#include "Components/SceneComponent.h"

#include <memory>
#include <vector>

namespace fenwold::engine
{
class FWorldCollision;
}

class UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY()
public:
    UPrimitiveComponent();
    explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UPrimitiveComponent)
    ~UPrimitiveComponent() override;

    /** Whether the component casts a shadow (off for primitives, on for meshes). */
    bool CastShadow = false;
    /** Whether a click in the editor can select it. */
    bool bSelectable = true;

    void SetCastShadow(bool NewCastShadow);
    /** Query collision (QueryOnly, QueryAndPhysics) puts the component's shapes in the world's traces. */
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }

protected:
    bool ShouldCreatePhysicsState() const override;
    void OnCreatePhysicsState() override;
    void OnDestroyPhysicsState() override;
    void OnUpdateTransform() override;
    /** Adds the component's blocking shapes at its world transform, returning their ids (none by default). */
    virtual std::vector<uint32> AddCollisionShapes([[maybe_unused]] fenwold::engine::FWorldCollision& Collision) const
    {
        return {};
    }
    /** The collision that holds this component's shapes, while its physics state exists. */
    std::shared_ptr<fenwold::engine::FWorldCollision> GetShapesCollision() const { return ShapesCollision.lock(); }
    /** Adds a shape made after the physics state, so that it goes with the others. */
    void KeepShape(uint32 ShapeId) { Shapes.push_back(ShapeId); }

private:
    void RemoveCollisionShapes();

    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    std::weak_ptr<fenwold::engine::FWorldCollision> ShapesCollision;
    std::vector<uint32> Shapes;
};
