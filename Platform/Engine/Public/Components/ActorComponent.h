// Engine layer: UActorComponent, a part of an actor.
// [x] the owner (the nearest actor outer), registration with the owner's world (OnRegister, OnUnregister, physics
//     state for blocking shapes), BeginPlay / EndPlay / TickComponent with PrimaryComponentTick, render state
//     marked dirty and brought up to date at the end of the frame
// [ ] activation, component tags, replication, destroying single components
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

class AActor;

class UActorComponent : public UObject
{
    GENERATED_BODY()
public:
    UActorComponent();
    explicit UActorComponent(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, UActorComponent)

    FActorComponentTickFunction PrimaryComponentTick;

    /** The nearest actor among the outers, set at construction. */
    AActor* GetOwner() const { return OwnerPrivate; }
    /** The world registered with, else the owner's. */
    UWorld* GetWorld() const override;

    bool IsRegistered() const { return bRegistered; }
    /** Registers with the owner's world; nothing when the owner has none. */
    void RegisterComponent();
    void RegisterComponentWithWorld(UWorld* InWorld);
    void UnregisterComponent();

    /** Destroys and creates the physics state again (after a change of shape or collision settings). */
    void RecreatePhysicsState();
    bool HasValidPhysicsState() const { return bPhysicsStateCreated; }

    /** The render state is brought up to date at the end of the frame; nothing for a component that is not
     *  registered (registration makes its render state). */
    void MarkRenderStateDirty();
    bool IsRenderStateDirty() const { return bRenderStateDirty; }
    /** For the world's end of frame: recreates the render state if it is dirty. */
    void DoDeferredRenderUpdates_Concurrent();

    bool HasBegunPlay() const { return bHasBegunPlay; }
    /** Registers the tick function; overrides call it first. */
    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    virtual void TickComponent([[maybe_unused]] float DeltaTime, [[maybe_unused]] ELevelTick TickType,
                               [[maybe_unused]] FActorComponentTickFunction* ThisTickFunction)
    {
    }
    void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

    /** Joins the owner's components. */
    void PostInitProperties() override;

protected:
    virtual void OnRegister() {}
    virtual void OnUnregister() {}
    virtual bool ShouldCreatePhysicsState() const { return false; }
    virtual void OnCreatePhysicsState() {}
    virtual void OnDestroyPhysicsState() {}
    /** What the component shows; made at registration and at each render update while registered. */
    virtual void CreateRenderState_Concurrent() {}

private:
    void CreatePhysicsState();
    void DestroyPhysicsState();

    AActor* OwnerPrivate = nullptr;
    UWorld* WorldPrivate = nullptr;
    bool bRegistered = false;
    bool bPhysicsStateCreated = false;
    bool bRenderStateDirty = false;
    bool bHasBegunPlay = false;
};
