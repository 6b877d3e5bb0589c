/*
 * Keeps blocking shapes in a geometry scene and their owners in an array indexed by shape id.
 * Adding a shape records its owner and removing it clears the entry. A trace reads the entry to
 * pass by ignored actors, then to name the component and actor it hit.
 */
#include "World/WorldCollision.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "World/WorldGeometry.h"

namespace fenwold::engine
{
FWorldCollision::FShapeId FWorldCollision::AddBox(const OrientedBox& Box, const UPrimitiveComponent* Owner)
{
    return Remember(Scene.AddBox(Box), Owner);
}

FWorldCollision::FShapeId FWorldCollision::AddHeightField(std::shared_ptr<const HeightField> Field,
                                                          const UPrimitiveComponent* Owner)
{
    return Remember(Scene.AddHeightField(std::move(Field)), Owner);
}

FWorldCollision::FShapeId FWorldCollision::Remember(FShapeId Id, const UPrimitiveComponent* Owner)
{
    // Ids index the array directly: id 5 with 3 entries present resizes it to 6.
    if (Owners.size() <= Id)
    {
        Owners.resize(Id + 1);
    }
    const AActor* Actor = Owner->GetOwner();
    // The plain id lets the trace filter compare numbers without resolving a weak pointer. Owner
    // itself must not be null, but it may have no actor.
    Owners[Id] = {const_cast<UPrimitiveComponent*>(Owner), const_cast<AActor*>(Actor),
                  Actor ? Actor->GetUniqueID() : static_cast<uint32>(INDEX_NONE)};
    return Id;
}

void FWorldCollision::Remove(FShapeId Id)
{
    // An id the scene does not remove never reaches Owners.
    if (Scene.Remove(Id))
    {
        Owners[Id] = FShapeOwner();
    }
}

bool FWorldCollision::Trace(FHitResult& OutHit, const FVector& Start, const FVector& End,
                            const TArray<uint32>& IgnoredActors) const
{
    const auto Found = IgnoredActors.IsEmpty()
                           ? Scene.Trace(ToVec3(Start), ToVec3(End))
                           : Scene.Trace(ToVec3(Start), ToVec3(End),
                                         [&](ShapeId Id) { return IgnoredActors.Contains(Owners[Id].ActorId); });
    if (!Found)
    {
        return false;
    }
    const TraceHit& Hit = Found->hit;
    OutHit.bBlockingHit = true;
    OutHit.bStartPenetrating = Hit.startPenetrating;
    OutHit.Time = Hit.time;
    // Time is a fraction of the segment: 0.25 along 200 units gives 50.
    OutHit.Distance = Hit.time * (End - Start).Size();
    OutHit.Location = OutHit.ImpactPoint = ToVector(Hit.location);
    OutHit.Normal = OutHit.ImpactNormal = ToVector(Hit.normal);
    const FShapeOwner& Owner = Owners[Found->shape];
    OutHit.Component = Owner.Component;
    OutHit.Actor = Owner.Actor;
    return true;
}
} // namespace fenwold::engine
