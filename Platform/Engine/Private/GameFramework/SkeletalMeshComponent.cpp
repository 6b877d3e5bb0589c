/*
 * Provides only the constructors of the skeletal mesh component, which hand the initializer to
 * UMeshComponent.
 */
#include "Components/SkeletalMeshComponent.h"

USkeletalMeshComponent::USkeletalMeshComponent() : USkeletalMeshComponent(FObjectInitializer::Get()) {}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}
