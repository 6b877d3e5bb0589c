#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
    DeltaTimeSeconds = DeltaSeconds;
    if (TickType != LEVELTICK_PauseTick)
    {
        TimeSeconds += DeltaSeconds;
    }
    if (TickType == LEVELTICK_All && bBegunPlay)
    {
        TickActors(TickType, DeltaSeconds);
    }
    SendAllEndOfFrameUpdates();
}

void UWorld::TickActors(ELevelTick TickType, float DeltaSeconds)
{
    TArray<UActorComponent*> Components;
    for (int32 LevelIndex = 0; LevelIndex < Levels.Num(); ++LevelIndex)
    {
        // Actors spawned during the frame tick from the next one.
        const int32 ActorCount = Levels[LevelIndex]->Actors.Num();
        for (int32 I = 0; I < ActorCount; ++I)
        {
            AActor* Actor = Levels[LevelIndex]->Actors[I];
            if (!Actor || Actor->IsPendingKillPending() || !Actor->HasActorBegunPlay())
            {
                continue;
            }
            if (Actor->PrimaryActorTick.ShouldTick())
            {
                Actor->Tick(DeltaSeconds);
            }
            Actor->GetComponents(Components);
            for (UActorComponent* Component : Components)
            {
                if (!Actor->IsPendingKillPending() && Component->IsRegistered() &&
                    Component->PrimaryComponentTick.ShouldTick())
                {
                    Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
                }
            }
        }
    }
}

void UWorld::MarkForEndOfFrameUpdate(UActorComponent* Component)
{
    EndOfFrameUpdates.emplace_back(Component);
}

void UWorld::SendAllEndOfFrameUpdates()
{
    std::vector<FWeakObjectPtr> Updates;
    Updates.swap(EndOfFrameUpdates);
    for (const FWeakObjectPtr& Update : Updates)
    {
        if (auto* Component = static_cast<UActorComponent*>(Update.Get()))
        {
            Component->DoDeferredRenderUpdates_Concurrent();
        }
    }
}
