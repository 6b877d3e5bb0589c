/*
 * Builds a pawn from a collision sphere of radius 35 as its root, with the eye height at zero,
 * level with the pawn's location.
 */
#include "GameFramework/DefaultPawn.h"

#include "Components/SphereComponent.h"

FName ADefaultPawn::CollisionComponentName(TEXT("CollisionComponent0"));

ADefaultPawn::ADefaultPawn(const FObjectInitializer& ObjectInitializer) : APawn(ObjectInitializer)
{
    CollisionComponent = CreateDefaultSubobject<USphereComponent>(CollisionComponentName);
    CollisionComponent->InitSphereRadius(35.f);
    RootComponent = CollisionComponent;
    BaseEyeHeight = 0.f;
}
