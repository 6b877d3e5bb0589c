// A world's blocking shapes, each with the component (and actor) it belongs to.
#pragma once

#include "Engine/EngineTypes.h"
#include "Geometry/CollisionScene.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <memory>
#include <vector>

class AActor;
class UPrimitiveComponent;

namespace fenwold::engine
{
class FWorldCollision
{
public:
    using FShapeId = ShapeId;

    FShapeId AddBox(const OrientedBox& Box, const UPrimitiveComponent* Owner);
    FShapeId AddHeightField(std::shared_ptr<const HeightField> Field, const UPrimitiveComponent* Owner);
    void Remove(FShapeId Id);
    std::size_t ShapeCount() const { return Scene.ShapeCount(); }

    /** The closest hit on the segment, passing by the shapes of the actors with the given unique ids; OutHit gets
     *  what the engine puts in a blocking hit. False (OutHit untouched) when nothing blocks. */
    bool Trace(FHitResult& OutHit, const FVector& Start, const FVector& End, const TArray<uint32>& IgnoredActors) const;

private:
    struct FShapeOwner
    {
        TWeakObjectPtr<UPrimitiveComponent> Component;
        TWeakObjectPtr<AActor> Actor;
        uint32 ActorId = static_cast<uint32>(INDEX_NONE);
    };

    FShapeId Remember(FShapeId Id, const UPrimitiveComponent* Owner);

    CollisionScene Scene;
    /** By shape id; ids are never reused. */
    std::vector<FShapeOwner> Owners;
};
} // namespace fenwold::engine
