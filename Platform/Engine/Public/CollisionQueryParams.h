// Engine layer: what a trace asks for and how it responds to what it meets.
// [x] FCollisionQueryParams (trace tag, owner tag, bTraceComplex, bFindInitialOverlaps, bReturnPhysicalMaterial,
//     bReturnFaceIndex, ignored actors), FCollisionResponseParams, the engine's default parameters
// [ ] ignored components, mobility filters, stat ids
//
// The layer's shapes are the same for simple and complex tracing, line traces report a start inside a shape whatever
// bFindInitialOverlaps says (as the engine's line traces do), and hits carry no physical material or face index: those
// flags are kept for the callers that set them.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;

struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                                   const AActor* InIgnoreActor = nullptr)
        : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
    {
        AddIgnoredActor(InIgnoreActor);
    }

    /** Null adds nothing. */
    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
    void ClearIgnoredActors() { IgnoreActors.Empty(); }
    /** The ignored actors' unique ids (UObject::GetUniqueID). */
    const TArray<uint32>& GetIgnoredActors() const { return IgnoreActors; }

    /** Names the trace for debugging tools. */
    FName TraceTag;
    FName OwnerTag;
    bool bTraceComplex = false;
    bool bFindInitialOverlaps = true;
    bool bReturnFaceIndex = false;
    bool bReturnPhysicalMaterial = false;

    static const FCollisionQueryParams DefaultQueryParam;

private:
    TArray<uint32> IgnoreActors;
};

struct FCollisionResponseParams
{
    FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block) : CollisionResponse(DefaultResponse) {}
    FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
        : CollisionResponse(ResponseContainer)
    {
    }

    /** The trace's response to each object type it meets. */
    FCollisionResponseContainer CollisionResponse;

    static const FCollisionResponseParams DefaultResponseParam;
};
