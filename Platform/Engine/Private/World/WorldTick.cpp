/*
 * Runs a frame: advances the clock, ticks actors and their components, then sends the deferred
 * component updates. TickActors first copies the levels' actors into FActorTicks, so spawning
 * during Run cannot disturb the loop.
 */
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

#include <unordered_set>

namespace
{
/** One frame's actor ticks: each actor, then its components, once; a pawn's controller before the pawn. */
class FActorTicks
{
public:
    FActorTicks(ELevelTick InTickType, float InDeltaSeconds) : TickType(InTickType), DeltaSeconds(InDeltaSeconds) {}

    /** The actors that tick this frame: those in the levels when it starts. */
    void Add(AActor* Actor)
    {
        if (Actor)
        {
            Frame.push_back(Actor);
            InFrame.insert(Actor);
        }
    }

    void Run()
    {
        for (AActor* Actor : Frame)
        {
            const APawn* Pawn = Cast<APawn>(Actor);
            // Only a controller from this frame's list is pulled forward. With the order pawn,
            // controller, the controller ticks first, then the pawn, and the controller's own turn
            // is skipped.
            if (AController* Controller = Pawn ? Pawn->GetController() : nullptr;
                Controller && InFrame.count(Controller))
            {
                TickOnce(Controller);
            }
            TickOnce(Actor);
        }
    }

private:
    void TickOnce(AActor* Actor)
    {
        // The insert comes first, so even an actor that fails the later tests is not considered
        // again. Actors destroyed earlier in the frame are still listed and drop out here.
        if (!Ticked.insert(Actor).second || Actor->IsPendingKillPending() || !Actor->HasActorBegunPlay())
        {
            return;
        }
        if (Actor->PrimaryActorTick.ShouldTick())
        {
            Actor->Tick(DeltaSeconds);
        }
        Actor->GetComponents(Components);
        for (UActorComponent* Component : Components)
        {
            // Tested again for each component, because the actor's Tick or an earlier component
            // may have destroyed the actor.
            if (!Actor->IsPendingKillPending() && Component->IsRegistered() &&
                Component->PrimaryComponentTick.ShouldTick())
            {
                Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
            }
        }
    }

    ELevelTick TickType;
    float DeltaSeconds;
    std::vector<AActor*> Frame;
    std::unordered_set<const AActor*> InFrame;
    std::unordered_set<const AActor*> Ticked;
    TArray<UActorComponent*> Components;
};
} // namespace

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
    DeltaTimeSeconds = DeltaSeconds;
    // A paused frame still records its delta but leaves TimeSeconds standing.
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
    // Actors spawned during the frame tick from the next one.
    FActorTicks Ticks(TickType, DeltaSeconds);
    for (int32 LevelIndex = 0; LevelIndex < Levels.Num(); ++LevelIndex)
    {
        for (AActor* Actor : Levels[LevelIndex]->Actors)
        {
            Ticks.Add(Actor);
        }
    }
    Ticks.Run();
}

void UWorld::MarkForEndOfFrameUpdate(UActorComponent* Component)
{
    EndOfFrameUpdates.emplace_back(Component);
}

void UWorld::SendAllEndOfFrameUpdates()
{
    std::vector<FWeakObjectPtr> Updates;
    // Swapped out first, so a component marked during the loop joins the next flush and cannot
    // invalidate the iteration.
    Updates.swap(EndOfFrameUpdates);
    for (const FWeakObjectPtr& Update : Updates)
    {
        // Null when the component was destroyed after being queued. The cast holds because only
        // MarkForEndOfFrameUpdate adds entries, from component pointers.
        if (auto* Component = static_cast<UActorComponent*>(Update.Get()))
        {
            Component->DoDeferredRenderUpdates_Concurrent();
        }
    }
}
