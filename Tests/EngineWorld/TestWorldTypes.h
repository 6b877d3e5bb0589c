// Actors and components of the world tests, registered in "/Script/EngineWorldTests".
#pragma once

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

#include <string>
#include <vector>

/** Records what the engine calls on it, in order, into Calls. */
class ATestActor : public AActor
{
    GENERATED_BODY()
public:
    explicit ATestActor(const FObjectInitializer& ObjectInitializer);

    USceneComponent* Root = nullptr;
    USceneComponent* Child = nullptr;
    int32 Counter = 0;
    std::vector<std::string> Calls;

    void PostActorCreated() override { Calls.push_back("PostActorCreated"); }
    void OnConstruction(const FTransform&) override { Calls.push_back("OnConstruction"); }
    void PostInitializeComponents() override { Calls.push_back("PostInitializeComponents"); }
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;
    void Destroyed() override { Calls.push_back("Destroyed"); }
};

class ATestOtherActor : public AActor
{
    GENERATED_BODY()
public:
    using AActor::AActor;
};

/** A component with one socket, "Tip", 100 units along its X axis. */
class UTestSocketComponent : public USceneComponent
{
    GENERATED_BODY()
public:
    using USceneComponent::USceneComponent;

    static const FName TipSocket;
    FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const override;
    bool DoesSocketExist(FName InSocketName) const override { return InSocketName == TipSocket; }
    bool HasAnySockets() const override { return true; }

    int32 Ticks = 0;
    float LastDeltaTime = 0.f;
    void TickComponent(float DeltaTime, ELevelTick, FActorComponentTickFunction*) override;
};
