/*
 * Checks the life of a world and its actors: spawning, naming, ticking, destruction and garbage
 * collection. Most tests spawn ATestActor into the fixture's World and compare its Calls list with
 * the exact order of engine callbacks expected. Play state matters throughout, since actors tick
 * and receive EndPlay here only after World->BeginPlay. The last tests hold weak references across
 * Destroy, DestroyWorld and CollectGarbage to tell a destroyed object from one that has been
 * freed.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "Engine/Level.h"
#include "Engine/StaticMesh.h"
#include "EngineLayer/LogCapture.h"
#include "LandscapeProxy.h"
#include "Materials/Material.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gmock/gmock.h>

using fenwold::engine::testing::FLogCapture;

using ::testing::ElementsAre;

class Worlds : public FWorldTest
{
};

TEST_F(Worlds, HasOnePersistentLevelInItsOwnPackage)
{
    ASSERT_NE(World->PersistentLevel, nullptr);
    EXPECT_EQ(World->GetName(), FString(TEXT("TestWorld")));
    EXPECT_TRUE(World->GetOuter()->GetName().StartsWith(TEXT("/Temp/Untitled_")));
    EXPECT_EQ(World->GetLevels().Num(), 1);
    EXPECT_EQ(World->GetLevels()[0], World->PersistentLevel);
    EXPECT_EQ(World->PersistentLevel->OwningWorld, World);
    EXPECT_TRUE(World->IsRooted());
}

TEST_F(Worlds, SpawnedActorsAreNamedAsTheEngineNamesThemAndLiveInTheLevel)
{
    AActor* First = World->SpawnActor<ATestActor>();
    AActor* Second = World->SpawnActor<ATestActor>();
    FActorSpawnParameters Named;
    Named.Name = TEXT("Hero");
    AActor* Hero = World->SpawnActor<ATestActor>(Named);
    ASSERT_TRUE(First && Second && Hero);

    EXPECT_EQ(First->GetName(), FString(TEXT("TestActor_0")));
    EXPECT_EQ(Second->GetName(), FString(TEXT("TestActor_1")));
    EXPECT_EQ(Hero->GetName(), FString(TEXT("Hero")));
    EXPECT_EQ(First->GetOuter(), World->PersistentLevel);
    EXPECT_EQ(First->GetWorld(), World);
    // The level lists its actors in the order they were spawned.
    EXPECT_EQ(World->PersistentLevel->Actors, (TArray<AActor*>{First, Second, Hero}));

    // The counter belongs to the class: a freed name is not handed out again.
    First->Destroy();
    EXPECT_EQ(World->SpawnActor<ATestActor>()->GetName(), FString(TEXT("TestActor_2")));
}

TEST_F(Worlds, RefusesSpawnsItCannotMake)
{
    FActorSpawnParameters Taken;
    Taken.Name = TEXT("Taken");
    // Even with bNoFail set, here and in the cases below, a spawn that cannot be made returns
    // null.
    Taken.bNoFail = true;
    ASSERT_NE(World->SpawnActor<ATestActor>(Taken), nullptr);

    struct FCase
    {
        UClass* Class;
        FName Name;
        const TCHAR* Line;
    };
    const FCase Cases[] = {
        {nullptr, NAME_None, TEXT("LogSpawn: Warning: SpawnActor failed because no class was specified")},
        {UStaticMesh::StaticClass(), NAME_None,
         TEXT("LogSpawn: Warning: SpawnActor failed because StaticMesh is not an actor class")},
        {ALandscapeProxy::StaticClass(), NAME_None,
         TEXT("LogSpawn: Warning: SpawnActor failed because class LandscapeProxy is abstract")},
        {ATestOtherActor::StaticClass(), TEXT("Taken"),
         TEXT("LogSpawn: Error: An actor of name 'Taken' already exists in level 'Level "
              "/Temp/Untitled_0.TestWorld:PersistentLevel'.")},
    };
    for (const FCase& Case : Cases)
    {
        // A new capture for each case keeps an earlier case's lines out of the count.
        FLogCapture Log;
        FActorSpawnParameters Parameters;
        Parameters.Name = Case.Name;
        Parameters.bNoFail = true;
        EXPECT_EQ(World->SpawnActor(Case.Class, nullptr, nullptr, Parameters), nullptr);
        EXPECT_EQ(Log.CountLine(Case.Line), 1) << Case.Line;
    }
    // The refused spawns left nothing behind; the one actor is Taken.
    EXPECT_EQ(World->PersistentLevel->Actors.Num(), 1);
}

TEST_F(Worlds, SpawnPlacesTheRootAndConstructsInTheEnginesOrder)
{
    const FVector Location(100, 200, 300);
    const FRotator Rotation(0, 90, 0);
    auto* Actor = World->SpawnActor<ATestActor>(Location, Rotation);
    ASSERT_NE(Actor, nullptr);

    // There is no BeginPlay in the list because the world itself has not begun play.
    EXPECT_THAT(Actor->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents"));
    EXPECT_TRUE(Actor->IsActorInitialized());
    EXPECT_TRUE(Actor->Root->IsRegistered());
    EXPECT_TRUE(Actor->Child->IsRegistered());
    EXPECT_EQ(Actor->GetActorLocation(), Location);
    // The rotation is compared with a tolerance, as its angles may come back slightly rounded; the
    // location must match exactly.
    EXPECT_TRUE(Actor->GetActorRotation().Equals(Rotation, 1e-3f));
    EXPECT_EQ(Actor->GetActorScale3D(), FVector::OneVector);
}

TEST_F(Worlds, ADeferredSpawnConstructsWhenFinished)
{
    FActorSpawnParameters Deferred;
    // Construction stops after PostActorCreated, which gives the caller room to set properties
    // before FinishSpawning runs the rest.
    Deferred.bDeferConstruction = true;
    auto* Actor = World->SpawnActor<ATestActor>(FVector(1, 2, 3), FRotator::ZeroRotator, Deferred);
    ASSERT_NE(Actor, nullptr);
    EXPECT_THAT(Actor->Calls, ElementsAre("PostActorCreated"));
    EXPECT_FALSE(Actor->IsActorInitialized());

    // The transform given here replaces the one passed to SpawnActor.
    Actor->FinishSpawning(FTransform(FVector(7, 8, 9)));
    EXPECT_THAT(Actor->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents"));
    EXPECT_EQ(Actor->GetActorLocation(), FVector(7, 8, 9));

    // Finishing a second time neither repeats the callbacks nor moves the actor.
    Actor->FinishSpawning(FTransform(FVector(0, 0, 0)));
    EXPECT_EQ(Actor->Calls.size(), 3u);
    EXPECT_EQ(Actor->GetActorLocation(), FVector(7, 8, 9));
}

TEST_F(Worlds, TicksActorsAndComponentsOnceTheyHaveBegunPlay)
{
    auto* Early = World->SpawnActor<ATestActor>();
    // Before BeginPlay the world's clock advances, but no actor is ticked.
    World->Tick(LEVELTICK_All, 0.5f);
    EXPECT_THAT(Early->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents"));
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.5f);

    World->BeginPlay();
    // An actor spawned into a world already in play begins play during the spawn.
    auto* Late = World->SpawnActor<ATestActor>();
    EXPECT_TRUE(Early->HasActorBegunPlay());
    EXPECT_TRUE(Late->HasActorBegunPlay());
    EXPECT_TRUE(Early->Child->HasBegunPlay());

    World->Tick(LEVELTICK_All, 0.25f);
    // Neither a time-only nor a paused tick reaches the actors. The time-only one still moves the
    // clock and the paused one does not, which is why the total below holds 0.25 twice and not
    // three times.
    World->Tick(LEVELTICK_TimeOnly, 0.25f);
    World->Tick(LEVELTICK_PauseTick, 0.25f);
    Late->SetActorTickEnabled(false);
    World->Tick(LEVELTICK_All, 0.125f);

    EXPECT_THAT(Early->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents", "BeginPlay",
                                          "Tick 0.25", "Tick 0.12"));
    EXPECT_THAT(Late->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents", "BeginPlay",
                                         "Tick 0.25"));
    // The cast holds because ATestActor's constructor creates Child as a UTestSocketComponent. It
    // ticks twice, with 0.25 and 0.125, the two full ticks after BeginPlay.
    auto* EarlyChild = static_cast<UTestSocketComponent*>(Early->Child);
    EXPECT_EQ(EarlyChild->Ticks, 2);
    EXPECT_FLOAT_EQ(EarlyChild->LastDeltaTime, 0.125f);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f + 0.25f + 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.125f);
}

TEST_F(Worlds, ATickFunctionThatDoesNotStartEnabledWaitsToBeEnabled)
{
    FActorSpawnParameters Deferred;
    Deferred.bDeferConstruction = true;
    auto* Actor = World->SpawnActor<ATestActor>(Deferred);
    // The flag must be changed before FinishSpawning and BeginPlay, while the actor's ticking has
    // not started; hence the deferred spawn.
    Actor->PrimaryActorTick.bStartWithTickEnabled = false;
    Actor->FinishSpawning(FTransform::Identity);
    World->BeginPlay();
    World->Tick(LEVELTICK_All, 0.5f);
    EXPECT_FALSE(Actor->IsActorTickEnabled());
    Actor->SetActorTickEnabled(true);
    World->Tick(LEVELTICK_All, 0.5f);
    EXPECT_EQ(Actor->Calls.back(), "Tick 0.50");
    // Two ticks of the same length ran, and the single entry shows that the first one passed the
    // actor by.
    EXPECT_EQ(std::count(Actor->Calls.begin(), Actor->Calls.end(), "Tick 0.50"), 1);
}

TEST_F(Worlds, DestroyEndsPlayUnregistersAndMarksPendingKill)
{
    World->BeginPlay();
    auto* Actor = World->SpawnActor<ATestActor>();
    EXPECT_TRUE(Actor->Destroy());

    EXPECT_THAT(Actor->Calls, ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents", "BeginPlay",
                                          "EndPlay", "Destroyed"));
    EXPECT_TRUE(Actor->IsPendingKill());
    EXPECT_TRUE(Actor->IsPendingKillPending());
    EXPECT_TRUE(Actor->Root->IsPendingKill());
    EXPECT_FALSE(Actor->Child->IsRegistered());
    // The actor's slot is emptied, not removed, so code that walks Actors has to expect null
    // entries.
    EXPECT_EQ(World->PersistentLevel->Actors, (TArray<AActor*>{nullptr}));

    // Destroying again still returns true but repeats no callback: the list stays at six, and a
    // later tick adds nothing.
    EXPECT_TRUE(Actor->Destroy());
    EXPECT_EQ(Actor->Calls.size(), 6u);
    World->Tick(LEVELTICK_All, 0.1f);
    EXPECT_EQ(Actor->Calls.size(), 6u);
}

TEST_F(Worlds, AnActorInNoWorldCannotBeDestroyed)
{
    // The transient package belongs to no world, so Destroy finds none, logs a warning and leaves
    // the actor unmarked.
    auto* Loose = NewObject<ATestActor>(GetTransientPackage());
    FLogCapture Log;
    EXPECT_FALSE(Loose->Destroy());
    EXPECT_FALSE(Loose->IsPendingKill());
    EXPECT_EQ(Log.CountLine(FString(TEXT("LogSpawn: Warning: Destroying ")) + Loose->GetPathName() +
                            TEXT(", which doesn't have a valid world pointer")),
              1);
}

TEST_F(Worlds, GetWorldFollowsTheOuterChain)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    EXPECT_EQ(World->GetWorld(), World);
    EXPECT_EQ(World->PersistentLevel->GetWorld(), World);
    EXPECT_EQ(Actor->Child->GetWorld(), World);
    // A material has no world of its own; it is found through the actor and level that own it.
    EXPECT_EQ(NewObject<UMaterial>(Actor)->GetWorld(), World);
    EXPECT_EQ(NewObject<UMaterial>(World)->GetWorld(), World);

    EXPECT_EQ(NewObject<UMaterial>(GetTransientPackage())->GetWorld(), nullptr);
    auto* Loose = NewObject<ATestActor>(GetTransientPackage());
    EXPECT_EQ(Loose->GetWorld(), nullptr);
    EXPECT_EQ(Loose->Child->GetWorld(), nullptr);
    EXPECT_FALSE(Loose->Child->IsRegistered());
    // The class default object lies outside any world too.
    EXPECT_EQ(GetDefault<ATestActor>()->GetWorld(), nullptr);
}

TEST_F(Worlds, WeakReferencesLetGoOfDestroyedAndCollectedActors)
{
    auto* Kept = World->SpawnActor<ATestActor>();
    auto* Doomed = World->SpawnActor<ATestActor>();
    const TWeakObjectPtr<AActor> KeptRef(Kept);
    const TWeakObjectPtr<USceneComponent> KeptChild(Kept->Child);
    const TWeakObjectPtr<AActor> DoomedRef(Doomed);
    const TWeakObjectPtr<AActor> Never;

    Doomed->Destroy();
    EXPECT_EQ(DoomedRef.Get(), nullptr);
    EXPECT_EQ(DoomedRef.Get(true), Doomed);
    // IsStale counts an object pending kill as gone by default. With false it asks only whether
    // the object has been freed, which happens at the collection below.
    EXPECT_TRUE(DoomedRef.IsStale());
    EXPECT_FALSE(DoomedRef.IsStale(false));

    CollectGarbage();
    // Kept and its child survive although the references here are weak, because the actor is still
    // in the level.
    EXPECT_EQ(KeptRef.Get(), Kept);
    EXPECT_EQ(KeptChild.Get(), Kept->Child);
    EXPECT_EQ(DoomedRef.Get(true), nullptr);
    EXPECT_TRUE(DoomedRef.IsStale(false));

    // The freed slot goes to a new object; the old reference must not see it.
    World->SpawnActor<ATestActor>();
    EXPECT_EQ(DoomedRef.Get(true), nullptr);
    EXPECT_TRUE(Never.IsExplicitlyNull());
    EXPECT_FALSE(Never.IsStale());
    // Two weak references that both lead to no object compare equal, even if one was never set and
    // the other has gone stale.
    EXPECT_TRUE(Never == DoomedRef);
    EXPECT_FALSE(KeptRef == DoomedRef);
}

TEST_F(Worlds, DestroyWorldLetsTheCollectorFreeEverything)
{
    World->BeginPlay();
    auto* Actor = World->SpawnActor<ATestActor>();
    // The weak references are taken first, as the raw pointers must not be followed once the
    // collector has run.
    const TWeakObjectPtr<UWorld> WorldRef(World);
    const TWeakObjectPtr<AActor> ActorRef(Actor);
    const TWeakObjectPtr<USceneComponent> ChildRef(Actor->Child);

    World->DestroyWorld();
    // Ending the world gives its actors EndPlay but not Destroyed, unlike a Destroy on the actor
    // itself.
    EXPECT_THAT(Actor->Calls,
                ElementsAre("PostActorCreated", "OnConstruction", "PostInitializeComponents", "BeginPlay", "EndPlay"));
    // The world object still exists until collection, but it no longer accepts spawns.
    EXPECT_EQ(World->SpawnActor<ATestActor>(), nullptr);
    CollectGarbage();
    // The world was rooted while in use, so its release here shows that DestroyWorld gave up that
    // hold.
    EXPECT_EQ(WorldRef.Get(true), nullptr);
    EXPECT_EQ(ActorRef.Get(true), nullptr);
    EXPECT_EQ(ChildRef.Get(true), nullptr);
}
