/*
 * Marks a starting place with a capsule of radius 40 and half height 92, whose centre is the
 * actor's location.
 */
#include "GameFramework/PlayerStart.h"

#include "Components/CapsuleComponent.h"

APlayerStart::APlayerStart(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCapsule"));
    CapsuleComponent->InitCapsuleSize(40.f, 92.f);
    RootComponent = CapsuleComponent;
}
