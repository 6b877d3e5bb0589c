/*
 * Tests how actor iterators walk a world's actors: in spawn order, filtered by class and by
 * pending-kill state. Walk collects what an iterator meets into an array, so that one comparison
 * covers both membership and order. The later tests change the world before or during the walk, or
 * give the iterator no world.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "EngineUtils.h"

class ActorIterator : public FWorldTest
{
protected:
    template <class T> TArray<AActor*> Walk(TActorIterator<T> It)
    {
        TArray<AActor*> Met;
        for (; It; ++It)
        {
            Met.Add(*It);
        }
        return Met;
    }
};

TEST_F(ActorIterator, MeetsTheActorsOfAClassInSpawnOrder)
{
    AActor* A = World->SpawnActor<ATestActor>();
    AActor* Other = World->SpawnActor<ATestOtherActor>();
    AActor* B = World->SpawnActor<ATestActor>();

    EXPECT_EQ(Walk(TActorIterator<ATestActor>(World)), (TArray<AActor*>{A, B}));
    EXPECT_EQ(Walk(TActorIterator<AActor>(World)), (TArray<AActor*>{A, Other, B}));
    // The class argument narrows the walk at run time, although the iterator's type would admit
    // each of the three actors.
    EXPECT_EQ(Walk(TActorIterator<AActor>(World, ATestOtherActor::StaticClass())), (TArray<AActor*>{Other}));

    TArray<AActor*> All;
    for (FActorIterator It(World); It; ++It)
    {
        All.Add(*It);
    }
    EXPECT_EQ(All, (TArray<AActor*>{A, Other, B}));
    EXPECT_EQ(TActorIterator<ATestActor>(World)->GetName(), A->GetName());
}

TEST_F(ActorIterator, SkipsActorsPendingKillUnlessAskedForAll)
{
    AActor* Marked = World->SpawnActor<ATestActor>();
    AActor* Destroyed = World->SpawnActor<ATestActor>();
    AActor* Alive = World->SpawnActor<ATestActor>();
    Marked->MarkPendingKill();
    // Marking leaves the actor in the world's list, while Destroy takes it out. AllActors
    // therefore brings back Marked but not Destroyed.
    Destroyed->Destroy();

    EXPECT_EQ(Walk(TActorIterator<ATestActor>(World)), (TArray<AActor*>{Alive}));
    EXPECT_EQ(Walk(TActorIterator<ATestActor>(World, ATestActor::StaticClass(), EActorIteratorFlags::AllActors)),
              (TArray<AActor*>{Marked, Alive}));
}

TEST_F(ActorIterator, MeetsActorsSpawnedOnTheWayAndNotThoseDestroyedOnTheWay)
{
    AActor* First = World->SpawnActor<ATestActor>();
    AActor* Second = World->SpawnActor<ATestActor>();
    TArray<AActor*> Met;
    AActor* Spawned = nullptr;
    // The list changes under the iterator: Second goes before it is reached, and the new actor
    // joins at the end, where the same walk still meets it.
    for (TActorIterator<ATestActor> It(World); It; ++It)
    {
        Met.Add(*It);
        if (*It == First)
        {
            Second->Destroy();
            Spawned = World->SpawnActor<ATestActor>();
        }
    }
    EXPECT_EQ(Met, (TArray<AActor*>{First, Spawned}));
}

TEST_F(ActorIterator, FindsNothingWithoutAWorld)
{
    World->SpawnActor<ATestActor>();
    EXPECT_FALSE(TActorIterator<AActor>(nullptr));
    EXPECT_TRUE(!TActorIterator<AActor>(nullptr));
}
