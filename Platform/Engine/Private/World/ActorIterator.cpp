/*
 * Walks a world's actors level by level, stopping at each one that passes the class and
 * pending-kill tests. The constructor already advances to the first match, and a null CurrentActor
 * marks the end.
 */
#include "EngineUtils.h"

namespace fenwold::engine
{
FActorWalk::FActorWalk(const UWorld* InWorld, UClass* InClass, EActorIteratorFlags InFlags)
    : World(InWorld), Class(InClass), Flags(InFlags)
{
    Advance();
}

bool FActorWalk::Accepts(AActor* Actor) const
{
    if (!Actor || !Actor->IsA(Class))
    {
        return false;
    }
    const bool bSkipPendingKill = (Flags & EActorIteratorFlags::SkipPendingKill) != EActorIteratorFlags::AllActors;
    return !(bSkipPendingKill && Actor->IsPendingKillPending());
}

void FActorWalk::Advance()
{
    CurrentActor = nullptr;
    if (!World)
    {
        return;
    }
    const TArray<ULevel*>& Levels = World->GetLevels();
    while (LevelIndex < Levels.Num())
    {
        const TArray<AActor*>& Actors = Levels[LevelIndex]->Actors;
        while (++ActorIndex < Actors.Num())
        {
            if (Accepts(Actors[ActorIndex]))
            {
                CurrentActor = Actors[ActorIndex];
                return;
            }
        }
        ++LevelIndex;
        // The inner loop increments before it reads, so -1 makes the next level start at index 0.
        ActorIndex = -1;
    }
}
} // namespace fenwold::engine
