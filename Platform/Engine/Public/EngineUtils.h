// Engine layer: iterating the actors of a world.
// [x] TActorIterator<T> (actors of class T or derived, in the world's levels in spawn order, by default skipping
//     actors pending kill), FActorIterator, EActorIteratorFlags
// [ ] selected actors (there is no editor), TActorRange
//
// Every level of a world is active (there is no streaming). A null world yields nothing. Actors spawned while
// iterating are met later in the same walk; destroyed ones are not met.
#pragma once

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

enum class EActorIteratorFlags
{
    AllActors = 0x00000000,
    OnlyActiveLevels = 0x00000001,
    SkipPendingKill = 0x00000002,
};
ZUE_ENUM_FLAG_OPERATORS(EActorIteratorFlags, int)

namespace fenwold::engine
{
/** The walk behind the actor iterators. */
class FActorWalk
{
public:
    FActorWalk(const UWorld* InWorld, UClass* InClass, EActorIteratorFlags InFlags);
    void Advance();
    AActor* Current() const { return CurrentActor; }

private:
    bool Accepts(AActor* Actor) const;

    const UWorld* World;
    UClass* Class;
    EActorIteratorFlags Flags;
    int32 LevelIndex = 0;
    int32 ActorIndex = -1;
    AActor* CurrentActor = nullptr;
};
} // namespace fenwold::engine

template <class ActorType> class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
                            EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels |
                                                          EActorIteratorFlags::SkipPendingKill)
        : Walk(InWorld, InClass.Get() ? InClass.Get() : ActorType::StaticClass(), InFlags)
    {
    }

    explicit operator bool() const { return Walk.Current() != nullptr; }
    bool operator!() const { return Walk.Current() == nullptr; }
    TActorIterator& operator++()
    {
        Walk.Advance();
        return *this;
    }
    ActorType* operator*() const { return static_cast<ActorType*>(Walk.Current()); }
    ActorType* operator->() const { return **this; }

private:
    fenwold::engine::FActorWalk Walk;
};

class FActorIterator : public TActorIterator<AActor>
{
public:
    explicit FActorIterator(const UWorld* InWorld, EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels |
                                                                                 EActorIteratorFlags::SkipPendingKill)
        : TActorIterator<AActor>(InWorld, AActor::StaticClass(), InFlags)
    {
    }
};
