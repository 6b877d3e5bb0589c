/*
 * Spawns actors into a level and destroys them. The location and rotation form of SpawnActor
 * forwards to the transform form, which runs CanSpawn before it creates, lists and initializes the
 * actor. DestroyActor ends play and unregisters the components before it marks anything pending
 * kill.
 */
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ObjectTable.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);

namespace
{
bool CanSpawn(const UWorld& World, UClass* Class, ULevel* Level, FName Name)
{
    if (!Class)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
        return false;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
        return false;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
        return false;
    }
    // An override level has to belong to this world, and a world being torn down takes no new
    // actors.
    if (World.IsTearingDown() || !Level || Level->OwningWorld != &World)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world %s has no level to spawn into"),
               *World.GetName());
        return false;
    }
    // Only a name chosen by the caller can clash here; for an unset one SpawnActor makes a unique
    // name later.
    if (!Name.IsNone() && fenwold::engine::FObjectTable::Get().FindExact(Level, Name))
    {
        UE_LOG(LogSpawn, Error, TEXT("An actor of name '%s' already exists in level '%s'."), *Name.ToString(),
               *Level->GetFullName());
        return false;
    }
    return true;
}
} // namespace

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    // A missing rotation or location counts as zero.
    const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator,
                               Location ? *Location : FVector::ZeroVector);
    return SpawnActor(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* UserTransformPtr,
                           const FActorSpawnParameters& SpawnParameters)
{
    ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel;
    if (!CanSpawn(*this, Class, Level, SpawnParameters.Name))
    {
        return nullptr;
    }
    const FName Name = SpawnParameters.Name.IsNone() ? MakeUniqueObjectName(Level, Class) : SpawnParameters.Name;
    auto* Actor = static_cast<AActor*>(StaticConstructObject(Class, Level, Name, SpawnParameters.ObjectFlags));
    // Listed before initialization, so code run by PostSpawnInitialize already finds the actor in
    // its level.
    Level->Actors.Add(Actor);
    Actor->PostSpawnInitialize(UserTransformPtr ? *UserTransformPtr : FTransform::Identity,
                               SpawnParameters.bDeferConstruction);
    return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool, bool)
{
    check(Actor);
    // An actor already on its way out counts as success, whichever world it was in.
    if (Actor->IsPendingKillPending())
    {
        return true;
    }
    if (Actor->GetWorld() != this)
    {
        UE_LOG(LogSpawn, Warning, TEXT("Cannot destroy %s: it is not in the world %s"), *Actor->GetPathName(),
               *GetName());
        return false;
    }
    // Set before EndPlay and Destroyed run, so a nested DestroyActor from either returns early
    // instead of repeating the teardown.
    Actor->bActorIsBeingDestroyed = true;
    Actor->RouteEndPlay(EEndPlayReason::Destroyed);
    Actor->Destroyed();
    Actor->UnregisterAllComponents();
    if (ULevel* Level = Actor->GetLevel())
    {
        const int32 Index = Level->Actors.Find(Actor);
        if (Index != INDEX_NONE)
        {
            // The slot is nulled, not removed, so the other actors keep their indices and a loop
            // over the array stays valid. Readers of Actors must therefore expect null entries.
            Level->Actors[Index] = nullptr;
        }
    }
    Actor->MarkComponentsAsPendingKill();
    Actor->MarkPendingKill();
    return true;
}
