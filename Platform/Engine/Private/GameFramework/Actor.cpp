/*
 * Implements an actor's life from spawning to the end of play, along with its transform and its
 * list of components. PostSpawnInitialize places the root and registers the components, then
 * FinishSpawning runs construction, at once or later when the spawn is deferred. Play starts
 * through DispatchBeginPlay and ends through RouteEndPlay; both keep BeginPlayState, which stops
 * either from running twice. The actor has no transform of its own: the transform methods work on
 * RootComponent and have nothing to move without one. The world is reached through the level that
 * is the actor's outer object.
 */
#include "GameFramework/Actor.h"

#include "Engine/Level.h"
#include "Engine/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogActor, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);

AActor::AActor() : AActor(FObjectInitializer::Get()) {}

AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

ULevel* AActor::GetLevel() const
{
    return Cast<ULevel>(GetOuter());
}

UWorld* AActor::GetWorld() const
{
    const ULevel* Level = GetLevel();
    // A class default object is a template and belongs to no world, whatever its outer is.
    return Level && !HasAnyFlags(RF_ClassDefaultObject) ? Level->OwningWorld : nullptr;
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Null is accepted and leaves the actor without a root.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        UE_LOG(LogActor, Warning, TEXT("%s cannot take %s as its root: the component belongs to another actor"),
               *GetName(), *NewRootComponent->GetName());
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

const FTransform& AActor::GetActorTransform() const
{
    // The reference points into the root component or to the shared identity, so copy it if the
    // root may change.
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

bool AActor::SetActorTransform(const FTransform& NewTransform)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform);
    return true;
}

bool AActor::SetActorLocation(const FVector& NewLocation)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocation(NewLocation);
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale3D)
{
    if (RootComponent)
    {
        // Starts from the current transform so that location and rotation survive the change of
        // scale.
        FTransform Transform = GetActorTransform();
        Transform.SetScale3D(NewScale3D);
        RootComponent->SetWorldTransform(Transform);
    }
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
}

void AActor::RegisterAllComponents()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Registering a component may create others.
    for (int32 I = 0; I < OwnedComponents.Num(); ++I)
    {
        OwnedComponents[I]->RegisterComponentWithWorld(World);
    }
}

void AActor::UnregisterAllComponents()
{
    // Runs backwards so that a component dropping out of the list as it unregisters doesn't cause
    // another to be skipped.
    for (int32 I = OwnedComponents.Num() - 1; I >= 0; --I)
    {
        OwnedComponents[I]->UnregisterComponent();
    }
}

void AActor::ReregisterAllComponents()
{
    UnregisterAllComponents();
    RegisterAllComponents();
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    if (!IsPendingKillPending())
    {
        if (UWorld* World = GetWorld())
        {
            World->DestroyActor(this, bNetForce, bShouldModifyLevel);
        }
        else
        {
            UE_LOG(LogSpawn, Warning, TEXT("Destroying %s, which doesn't have a valid world pointer"), *GetPathName());
        }
    }
    // True also when the actor was already being destroyed; false when it has no world or the
    // world left it alive.
    return IsPendingKillPending();
}

void AActor::MarkComponentsAsPendingKill()
{
    for (UActorComponent* Component : OwnedComponents)
    {
        // Rooted objects are meant to be kept from garbage collection, so they are left unmarked.
        if (!Component->IsRooted())
        {
            Component->MarkPendingKill();
        }
    }
}

void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, bool bDeferConstruction)
{
    // Without rotation or scaling, a root set to (0, 0, 50) and spawned at (100, 0, 0) ends up at
    // (100, 0, 50). This comes before registration, so components register at their final place.
    if (RootComponent)
    {
        // A transform the root got in the constructor is relative to the spawn transform.
        RootComponent->SetWorldTransform(RootComponent->GetRelativeTransform() * SpawnTransform);
    }
    RegisterAllComponents();
    PostActorCreated();
    bDeferredSpawn = bDeferConstruction;
    if (!bDeferConstruction)
    {
        FinishSpawning(SpawnTransform);
    }
}

void AActor::FinishSpawning(const FTransform& Transform)
{
    // Makes a second call harmless, and skips an actor that was destroyed before its spawn was
    // finished.
    if (bActorInitialized || IsPendingKillPending())
    {
        return;
    }
    // Only a deferred spawn may be given a new transform here. In a direct spawn the root can
    // rightly differ from Transform by its constructor offset, which this would erase.
    if (bDeferredSpawn && RootComponent && !GetActorTransform().Equals(Transform))
    {
        SetActorTransform(Transform);
    }
    bDeferredSpawn = false;
    OnConstruction(Transform);
    PostInitializeComponents();
    bActorInitialized = true;
    const UWorld* World = GetWorld();
    // In a world already playing, the actor starts now; otherwise play has to be started by a
    // later DispatchBeginPlay. The pending kill state is checked again because OnConstruction or
    // PostInitializeComponents may have destroyed the actor.
    if (World && World->HasBegunPlay() && !IsPendingKillPending())
    {
        DispatchBeginPlay();
    }
}

void AActor::DispatchBeginPlay()
{
    if (BeginPlayState != EBeginPlayState::HasNotBegunPlay || IsPendingKillPending())
    {
        return;
    }
    // Set before the call, so that a nested DispatchBeginPlay returns at once.
    BeginPlayState = EBeginPlayState::BeginningPlay;
    BeginPlay();
    BeginPlayState = EBeginPlayState::HasBegunPlay;
}

void AActor::BeginPlay()
{
    PrimaryActorTick.RegisterTickFunction();
    // Indexed, with the count read anew each time, because a component's BeginPlay may add
    // components. One that has already begun play is passed over.
    for (int32 I = 0; I < OwnedComponents.Num(); ++I)
    {
        UActorComponent* Component = OwnedComponents[I];
        if (Component->IsRegistered() && !Component->HasBegunPlay())
        {
            Component->BeginPlay();
        }
    }
}

void AActor::RouteEndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Also true while BeginPlay is still running, so an actor destroyed from there gets its
    // EndPlay.
    if (BeginPlayState != EBeginPlayState::HasNotBegunPlay)
    {
        EndPlay(EndPlayReason);
        BeginPlayState = EBeginPlayState::HasNotBegunPlay;
    }
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    PrimaryActorTick.UnRegisterTickFunction();
    for (int32 I = 0; I < OwnedComponents.Num(); ++I)
    {
        UActorComponent* Component = OwnedComponents[I];
        // Components that did not begin play, for example because they were unregistered then, get
        // no EndPlay.
        if (Component->HasBegunPlay())
        {
            Component->EndPlay(EndPlayReason);
        }
    }
}

void AActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    UObject::AddReferencedObjects(InThis, Collector);
    // The function is static, so the component list is reached through InThis. The reference is to
    // the list itself, which lets the cleanup below shrink it.
    TArray<UActorComponent*>& Components = static_cast<AActor*>(InThis)->OwnedComponents;
    Collector.AddReferencedObjects(Components, InThis);
    // The collector clears references to components marked pending kill.
    Components.Remove(nullptr);
}

DEFINE_VTABLE_PTR_HELPER_CTOR(AActor)
