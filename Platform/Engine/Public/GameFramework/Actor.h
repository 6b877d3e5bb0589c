// Engine layer: AActor, an object placed in a level, made of components.
// [x] the root component, owned components (GetComponents, FindComponentByClass), Tags, the actor's transform
//     through its root, spawning (components registered, OnConstruction, PostInitializeComponents, FinishSpawning
//     for deferred spawns), BeginPlay / EndPlay / Tick with PrimaryActorTick, Destroy, pending kill, GetWorld
//     through the level, the virtual-table constructor, InputComponent (what a pawn or player controller binds its
//     input to)
// [ ] owners and instigators, child actors, replication, enabling input on other actors, life spans, attachment of
//     actors to actors
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

class UActorComponent;
class UInputComponent;
class ULevel;

class AActor : public UObject
{
    GENERATED_BODY()
public:
    AActor();
    explicit AActor(const FObjectInitializer& ObjectInitializer);
    /** Only for the virtual table: outside the engine's bookkeeping. */
    DECLARE_VTABLE_PTR_HELPER_CTOR(, AActor)

    FActorTickFunction PrimaryActorTick;
    /** Names for gameplay code to find the actor by; compared as names are, without regard to case. */
    TArray<FName> Tags;
    /** The component that holds the actor's input bindings, if it takes input. */
    UInputComponent* InputComponent = nullptr;

    /** The level's world; null for an actor in no level (a class default object, an actor made by NewObject). */
    UWorld* GetWorld() const override;
    /** The level the actor was spawned into, or null. */
    ULevel* GetLevel() const;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    /** Makes a component the actor owns its root; false (and no change) for a component of another actor. */
    bool SetRootComponent(USceneComponent* NewRootComponent);

    /** The root component's world transform; the identity without a root. */
    const FTransform& GetActorTransform() const;
    FVector GetActorLocation() const { return GetActorTransform().GetLocation(); }
    FRotator GetActorRotation() const { return GetActorTransform().Rotator(); }
    FQuat GetActorQuat() const { return GetActorTransform().GetRotation(); }
    FVector GetActorScale3D() const { return GetActorTransform().GetScale3D(); }
    /** Moves the root component (and what is attached to it); false without a root. */
    bool SetActorTransform(const FTransform& NewTransform);
    bool SetActorLocation(const FVector& NewLocation);
    bool SetActorRotation(const FRotator& NewRotation);
    void SetActorScale3D(const FVector& NewScale3D);

    bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }

    /** Every component the actor owns that is a T, in creation order. */
    template <class T> void GetComponents(TArray<T*>& OutComponents) const
    {
        OutComponents.Reset();
        for (UActorComponent* Component : OwnedComponents)
        {
            if (T* Typed = Cast<T>(Component))
            {
                OutComponents.Add(Typed);
            }
        }
    }
    /** The first component that is a T, or null. */
    template <class T> T* FindComponentByClass() const
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (T* Typed = Cast<T>(Component))
            {
                return Typed;
            }
        }
        return nullptr;
    }
    /** Called by components made with this actor as their outer. */
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

    /** Registers every owned component with the actor's world (nothing without a world). */
    void RegisterAllComponents();
    void UnregisterAllComponents();
    /** Unregisters and registers again: components pick up property changes made behind their setters. */
    void ReregisterAllComponents();

    /** Destroys the actor through its world; without a world it warns and returns false. */
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    /** Pending kill, or being destroyed right now. */
    bool IsPendingKillPending() const { return bActorIsBeingDestroyed || IsPendingKill(); }
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

    /** For the world's spawn: places the root, registers the components and, unless deferred, finishes. */
    void PostSpawnInitialize(const FTransform& SpawnTransform, bool bDeferConstruction);
    /** Runs construction for a deferred spawn (at Transform), then begins play when the world has. */
    void FinishSpawning(const FTransform& Transform);
    bool IsActorInitialized() const { return bActorInitialized; }

    /** Begins play once (the world calls it); the actor then ticks and its components begin play. */
    void DispatchBeginPlay();
    /** Ends play, if it began. */
    void RouteEndPlay(EEndPlayReason::Type EndPlayReason);
    bool HasActorBegunPlay() const { return BeginPlayState == EBeginPlayState::HasBegunPlay; }
    bool IsActorBeginningPlay() const { return BeginPlayState == EBeginPlayState::BeginningPlay; }

    void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

    /** After the components are registered, before construction. */
    virtual void PostActorCreated() {}
    /** Construction at the actor's final transform, once its spawn properties are set. */
    virtual void OnConstruction([[maybe_unused]] const FTransform& Transform) {}
    virtual void PostInitializeComponents() {}
    /** Registers the tick functions and begins play for the registered components; overrides call it first. */
    virtual void BeginPlay();
    /** Unregisters the tick functions and ends play for the components; overrides call it. */
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    /** Once per frame while ticking is on. */
    virtual void Tick([[maybe_unused]] float DeltaSeconds) {}
    /** While being destroyed, after EndPlay. */
    virtual void Destroyed() {}

    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
    /** Set in a constructor (RootComponent = ...) or through SetRootComponent. */
    USceneComponent* RootComponent = nullptr;

private:
    friend class UWorld;

    enum class EBeginPlayState : uint8
    {
        HasNotBegunPlay,
        BeginningPlay,
        HasBegunPlay,
    };

    void MarkComponentsAsPendingKill();

    TArray<UActorComponent*> OwnedComponents;
    EBeginPlayState BeginPlayState = EBeginPlayState::HasNotBegunPlay;
    bool bActorIsBeingDestroyed = false;
    bool bActorInitialized = false;
    bool bDeferredSpawn = false;
};
