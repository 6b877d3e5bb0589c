/*
 * Creates a world with its package, collision and persistent level, starts play in it and takes it
 * down again. CreateWorld roots the world and DestroyWorld unroots it, so the garbage collector
 * cannot take it in between.
 */
#include "Engine/World.h"

#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "World/WorldCollision.h"

UWorld::UWorld() = default;

UWorld::~UWorld() = default;

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, FName WorldName, UPackage* InWorldPackage)
{
    UPackage* Package = InWorldPackage;
    if (!Package)
    {
        Package = NewObject<UPackage>(
            nullptr, MakeUniqueObjectName(nullptr, UPackage::StaticClass(), FName(TEXT("/Temp/Untitled"))));
    }
    UWorld* World =
        NewObject<UWorld>(Package, WorldName.IsNone() ? FName(TEXT("NewWorld")) : WorldName, RF_Public | RF_Standalone);
    World->AddToRoot();
    World->WorldType = InWorldType;
    World->Collision = std::make_shared<fenwold::engine::FWorldCollision>();
    World->PersistentLevel = NewObject<ULevel>(World, FName(TEXT("PersistentLevel")));
    World->PersistentLevel->OwningWorld = World;
    World->Levels.Add(World->PersistentLevel);
    return World;
}

void UWorld::DestroyWorld()
{
    // From here on CanSpawn refuses, so EndPlay code cannot grow the Actors arrays under the loops
    // below.
    bIsTearingDown = true;
    AuthorityGameMode = nullptr;
    for (ULevel* Level : Levels)
    {
        for (AActor* Actor : Level->Actors)
        {
            if (Actor && !Actor->IsRooted())
            {
                Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
                Actor->UnregisterAllComponents();
                Actor->MarkComponentsAsPendingKill();
                Actor->MarkPendingKill();
            }
        }
        Level->Actors.Empty();
        Level->MarkPendingKill();
    }
    RemoveFromRoot();
    MarkPendingKill();
}

void UWorld::BeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    // Set before the dispatch, so a nested call returns at once.
    bBegunPlay = true;
    for (int32 LevelIndex = 0; LevelIndex < Levels.Num(); ++LevelIndex)
    {
        TArray<AActor*>& Actors = Levels[LevelIndex]->Actors;
        // Goes by index and reads Num() each time, because an actor's BeginPlay may spawn others;
        // growth of the array would break a range-based loop.
        for (int32 I = 0; I < Actors.Num(); ++I)
        {
            if (Actors[I] && Actors[I]->IsActorInitialized())
            {
                Actors[I]->DispatchBeginPlay();
            }
        }
    }
}
