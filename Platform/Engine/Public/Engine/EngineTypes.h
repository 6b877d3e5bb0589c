// Engine layer: collision channels and responses, end-play reasons, and the result of a trace.
// [x] ECollisionChannel (the engine's channel numbers), ECollisionResponse, ECollisionEnabled,
//     FCollisionResponseContainer, EEndPlayReason, ERelativeTransformSpace, FHitResult (blocking hit, initial overlap,
//     time, distance, location, impact point, normals, trace start and end, the actor and component as weak references,
//     Reset, IsValidBlockingHit, the force-init constructor)
// [ ] physical materials, bone names, face indices, penetration depth, object type queries
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UPrimitiveComponent;

enum ECollisionChannel
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    ECC_EngineTraceChannel1,
    ECC_EngineTraceChannel2,
    ECC_EngineTraceChannel3,
    ECC_EngineTraceChannel4,
    ECC_EngineTraceChannel5,
    ECC_EngineTraceChannel6,
    ECC_GameTraceChannel1,
    ECC_GameTraceChannel2,
    ECC_GameTraceChannel3,
    ECC_GameTraceChannel4,
    ECC_GameTraceChannel5,
    ECC_GameTraceChannel6,
    ECC_GameTraceChannel7,
    ECC_GameTraceChannel8,
    ECC_GameTraceChannel9,
    ECC_GameTraceChannel10,
    ECC_GameTraceChannel11,
    ECC_GameTraceChannel12,
    ECC_GameTraceChannel13,
    ECC_GameTraceChannel14,
    ECC_GameTraceChannel15,
    ECC_GameTraceChannel16,
    ECC_GameTraceChannel17,
    ECC_GameTraceChannel18,
    ECC_MAX,
};

enum ECollisionResponse
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
    ECR_MAX,
};

namespace ECollisionEnabled
{
enum Type
{
    NoCollision,
    /** Traces and overlaps only: what the layer's traces see. */
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
};
}

/** A response to every channel. */
struct FCollisionResponseContainer
{
    FCollisionResponseContainer() : FCollisionResponseContainer(ECR_Block) {}
    explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }

    void SetAllChannels(ECollisionResponse NewResponse)
    {
        for (uint8& Response : EnumArray)
        {
            Response = static_cast<uint8>(NewResponse);
        }
    }
    void SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
    {
        EnumArray[Channel] = static_cast<uint8>(NewResponse);
    }
    ECollisionResponse GetResponse(ECollisionChannel Channel) const
    {
        return static_cast<ECollisionResponse>(EnumArray[Channel]);
    }

    uint8 EnumArray[ECC_MAX];
};

namespace EEndPlayReason
{
enum Type
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit,
};
}

/** What a trace found. A line trace's Location is its ImpactPoint and its Normal its ImpactNormal. */
struct FHitResult
{
    FHitResult() = default;
    explicit FHitResult(EForceInit) {}
    explicit FHitResult(float InTime) : Time(InTime) {}
    FHitResult(const FVector& Start, const FVector& End) : TraceStart(Start), TraceEnd(End) {}

    /** Everything zero or null, Time 1. */
    void Init() { *this = FHitResult(); }
    /** Init with the given time, keeping the trace's start and end when bPreserveTraceData is set. */
    void Reset(float InTime = 1.f, bool bPreserveTraceData = true)
    {
        const FVector SavedStart = TraceStart;
        const FVector SavedEnd = TraceEnd;
        Init();
        Time = InTime;
        if (bPreserveTraceData)
        {
            TraceStart = SavedStart;
            TraceEnd = SavedEnd;
        }
    }

    /** The actor hit, or null when there is none or it is gone or pending kill. */
    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    /** A blocking hit that did not start inside the geometry. */
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }

    /** The trace hit something that blocks it. */
    bool bBlockingHit = false;
    /** The trace started inside the geometry: Time 0, Location the start, Normal against the trace. */
    bool bStartPenetrating = false;
    /** Fraction of the way from TraceStart to TraceEnd. */
    float Time = 1.f;
    /** From TraceStart to Location, in world units. */
    float Distance = 0.f;
    FVector Location;
    FVector ImpactPoint;
    FVector Normal;
    FVector ImpactNormal;
    FVector TraceStart;
    FVector TraceEnd;
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;
};

/** The frame a transform is given in. */
enum ERelativeTransformSpace
{
    RTS_World,
    /** Relative to the owning actor's transform. */
    RTS_Actor,
    /** Relative to the component itself. */
    RTS_Component,
    RTS_ParentBoneSpace,
};
