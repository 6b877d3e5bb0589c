// Engine layer: UWorld, the world that actors live in.
// [x] one persistent level, CreateWorld / DestroyWorld, SpawnActor with FActorSpawnParameters (name, level,
//     bNoFail, deferred construction, object flags), DestroyActor, BeginPlay, Tick with the world's clock
//     (GetTimeSeconds, GetDeltaSeconds) and end-of-frame render updates (controllers tick before the pawns they
//     control, whatever the level's order), LineTraceSingleByChannel, the game mode (SetGameMode,
//     GetAuthGameMode) and its players (SpawnPlayActor, GetFirstPlayerController)
// [ ] level streaming, the engine's world list (there is no GEngine: the caller keeps its world), game modes from
//     URLs and world settings, players and net connections, spawn collision handling, network roles, sweeps and
//     overlap queries
#pragma once

#include "CollisionQueryParams.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>
#include <vector>

class AActor;
class AGameModeBase;
class APlayerController;
class ULevel;
class UActorComponent;

namespace fenwold::engine
{
class FWorldCollision;
}

namespace EWorldType
{
enum Type
{
    None,
    Game,
    Editor,
    PIE,
    EditorPreview,
    GamePreview,
    Inactive,
};
}

struct FActorSpawnParameters
{
    /** The new actor's name; None gives the engine's "ClassName_N". A name the level holds already fails. */
    FName Name;
    /** The level to spawn into; null means the world's persistent level. */
    ULevel* OverrideLevel = nullptr;
    /** Lets a spawn through that the engine would refuse for a static actor or a template of another class; the
     *  layer has neither, so it refuses nothing that this would let through. */
    bool bNoFail = false;
    /** Construction waits for AActor::FinishSpawning: the caller sets properties first. */
    bool bDeferConstruction = false;
    EObjectFlags ObjectFlags = RF_Transactional;
};

class UWorld : public UObject
{
    GENERATED_BODY()
public:
    UWorld();
    ~UWorld() override;

    /** A new world in InWorldPackage (a new "/Temp/Untitled_N" package when null), named WorldName ("NewWorld" when
     *  None), with its persistent level. The world is in the root set until DestroyWorld. */
    static UWorld* CreateWorld(EWorldType::Type InWorldType, FName WorldName = NAME_None,
                               UPackage* InWorldPackage = nullptr);
    /** Ends play, unregisters and marks every actor, component and level pending kill, and takes the world out of the
     *  root set, so that the next garbage collection frees it all. */
    void DestroyWorld();

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    /** The one level; never null in a world made by CreateWorld. */
    ULevel* PersistentLevel = nullptr;
    /** The persistent level, alone. */
    TArray<ULevel*> Levels;
    EWorldType::Type WorldType = EWorldType::None;
    /** Seconds of play so far, advanced by Tick. */
    float TimeSeconds = 0.f;
    /** The last Tick's step. */
    float DeltaTimeSeconds = 0.f;

    const TArray<ULevel*>& GetLevels() const { return Levels; }
    float GetTimeSeconds() const { return TimeSeconds; }
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    bool IsTearingDown() const { return bIsTearingDown; }

    /** Spawns an actor of Class (an actor class, not abstract) at the transform (identity when null). Null, after a
     *  line on LogSpawn, when it cannot. */
    AActor* SpawnActor(UClass* Class, const FTransform* UserTransformPtr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <class T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }

    /** Ends the actor's play, unregisters its components, takes it out of its level and marks it and its
     *  components pending kill. True when the actor is destroyed (or was already being destroyed). */
    bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

    /** Begins play for every actor; actors spawned later begin play as they finish spawning. */
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    /** One frame: sets the delta time, advances the clock (unless paused), ticks the actors and components that
     *  tick (LEVELTICK_All, once play has begun), then sends the frame's render updates. */
    void Tick(ELevelTick TickType, float DeltaSeconds);

    /** The first blocking hit on the segment. Every shape here is a world-static object that blocks all channels,
     *  so the trace finds one when ResponseParam blocks ECC_WorldStatic; ignored actors' shapes are passed by.
     *  OutHit is reset first, with the trace's start and end. */
    bool LineTraceSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

    /** layer: spawns the world's game mode; false (after a warning) for a null class, a class that cannot spawn,
     *  or a world that has a game mode already. */
    bool SetGameMode(TSubclassOf<AGameModeBase> GameModeClass);
    /** The game mode, or null. */
    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    /** layer: a local player joins: the game mode's Login, then PostLogin. Null, after a line on LogSpawn, without a
     *  game mode or when the login fails. */
    APlayerController* SpawnPlayActor();
    /** The first player controller of the world that is not being destroyed, or null. */
    APlayerController* GetFirstPlayerController() const;

    /** The blocking shapes of the world's primitive components (for the layer's components). */
    const std::shared_ptr<fenwold::engine::FWorldCollision>& GetCollision() const { return Collision; }
    /** Queues a registered component for the render update at the end of the frame. */
    void MarkForEndOfFrameUpdate(UActorComponent* Component);
    /** Brings every queued component's render state up to date. */
    void SendAllEndOfFrameUpdates();

private:
    void TickActors(ELevelTick TickType, float DeltaSeconds);

    AGameModeBase* AuthorityGameMode = nullptr;
    std::shared_ptr<fenwold::engine::FWorldCollision> Collision;
    std::vector<FWeakObjectPtr> EndOfFrameUpdates;
    bool bBegunPlay = false;
    bool bIsTearingDown = false;
};
