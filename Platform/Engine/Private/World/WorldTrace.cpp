/*
 * Answers line traces against the world's blocking shapes, with the query parameters and hit
 * accessors around them. Ignored actors travel as unique ids, which FWorldCollision compares with
 * each shape's owner.
 */
#include "CollisionQueryParams.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Components/PrimitiveComponent.h"
#include "World/WorldCollision.h"

AActor* FHitResult::GetActor() const
{
    // Resolved on each call, so it can turn null after the trace.
    return Actor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    if (InIgnoreActor)
    {
        IgnoreActors.AddUnique(InIgnoreActor->GetUniqueID());
    }
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
    for (const AActor* Actor : InIgnoreActors)
    {
        AddIgnoredActor(Actor);
    }
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel,
                                      const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    // Reset first, so a miss keeps nothing from an earlier trace.
    OutHit = FHitResult(Start, End);
    // The channel argument is unused; unless the response to ECC_WorldStatic is block, nothing is
    // hit.
    if (!Collision || ResponseParam.CollisionResponse.GetResponse(ECC_WorldStatic) != ECR_Block)
    {
        return false;
    }
    return Collision->Trace(OutHit, Start, End, Params.GetIgnoredActors());
}
