/*
 * Implements the helper actor and components through which the world tests see what the engine
 * does. ATestActor builds a root with a ticking child and appends engine calls to Calls, while
 * UTestSocketComponent counts its own ticks and answers for one socket. The registrations at the
 * end make the classes known to reflection.
 */
#include "TestWorldTypes.h"

#include "UObject/ReflectionRegistration.h"

ATestActor::ATestActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    RootComponent = Root;
    Child = CreateDefaultSubobject<UTestSocketComponent>(TEXT("Child"));
    Child->SetupAttachment(Root);
    Child->PrimaryComponentTick.bCanEverTick = true;
}

void ATestActor::BeginPlay()
{
    AActor::BeginPlay();
    Calls.push_back("BeginPlay");
}

void ATestActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Calls.push_back("EndPlay");
    AActor::EndPlay(EndPlayReason);
}

void ATestActor::Tick(float DeltaSeconds)
{
    // Four characters are kept, so the value is cut, not rounded: 0.125 prints as "0.125000" and
    // is recorded as "Tick 0.12".
    Calls.push_back("Tick " + std::to_string(DeltaSeconds).substr(0, 4));
}

const FName UTestSocketComponent::TipSocket(TEXT("Tip"));

FTransform UTestSocketComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    if (InSocketName != TipSocket)
    {
        return USceneComponent::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform Tip(FVector(100, 0, 0));
    // The left transform applies first, so the tip's offset is turned, scaled and moved by the
    // component.
    return TransformSpace == RTS_World ? Tip * GetComponentTransform() : Tip;
}

void UTestSocketComponent::TickComponent(float DeltaTime, ELevelTick, FActorComponentTickFunction*)
{
    ++Ticks;
    LastDeltaTime = DeltaTime;
}

using namespace UE::PropertySpecifiers;

UE_REGISTER_CLASS(ATestActor, "/Script/EngineWorldTests", "TestActor", CLASS_None)
{
    Class.Property(TEXT("Root"), &ATestActor::Root, EditAnywhere | InstancedComponent)
        .Property(TEXT("Child"), &ATestActor::Child, EditAnywhere | InstancedComponent)
        .Property(TEXT("Counter"), &ATestActor::Counter, EditAnywhere);
}

UE_REGISTER_CLASS(ATestOtherActor, "/Script/EngineWorldTests", "TestOtherActor", CLASS_None) {}

UE_REGISTER_CLASS(UTestSocketComponent, "/Script/EngineWorldTests", "TestSocketComponent", CLASS_None) {}
