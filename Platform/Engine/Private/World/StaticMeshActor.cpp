/*
 * Gives the actor a static mesh component, made during construction, as its root.
 */
#include "Engine/StaticMeshActor.h"

AStaticMeshActor::AStaticMeshActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComponent0"));
    RootComponent = StaticMeshComponent;
}
