/*
 * Keeps a socket at the end of an arm behind the component and shortens the arm when something
 * blocks it. On registration and on each tick, UpdateDesiredArmLocation works out the end in world
 * space and stores it relative to the component. GetSocketTransform converts that stored value to
 * the space asked for, so changed arm settings show only after the next update.
 */
#include "GameFramework/SpringArmComponent.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

USpringArmComponent::USpringArmComponent() : USpringArmComponent(FObjectInitializer::Get()) {}

USpringArmComponent::USpringArmComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

FRotator USpringArmComponent::GetTargetRotation() const
{
    FRotator DesiredRot = GetComponentRotation();
    if (bUsePawnControlRotation)
    {
        // If the owner is not a pawn, the component's own rotation stays in use.
        if (const APawn* OwningPawn = Cast<APawn>(GetOwner()))
        {
            DesiredRot = OwningPawn->GetViewRotation();
        }
    }
    // An axis that is not inherited takes the component's relative angle as it stands: with
    // bInheritPitch off and a relative pitch of -30, a view of (10, 90, 0) becomes (-30, 90, 0).
    if (!bInheritPitch)
    {
        DesiredRot.Pitch = RelativeRotation.Pitch;
    }
    if (!bInheritYaw)
    {
        DesiredRot.Yaw = RelativeRotation.Yaw;
    }
    if (!bInheritRoll)
    {
        DesiredRot.Roll = RelativeRotation.Roll;
    }
    return DesiredRot;
}

void USpringArmComponent::OnRegister()
{
    USceneComponent::OnRegister();
    // The end starts where it belongs, without a collision test (the world may not be complete yet).
    UpdateDesiredArmLocation(false);
}

void USpringArmComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                        FActorComponentTickFunction* ThisTickFunction)
{
    USceneComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateDesiredArmLocation(bDoCollisionTest);
}

void USpringArmComponent::UpdateDesiredArmLocation(bool bDoTrace)
{
    const FRotator DesiredRot = GetTargetRotation();
    const FVector ArmOrigin = GetComponentLocation() + TargetOffset;
    // TargetOffset shifts the origin along world axes, while SocketOffset turns with the arm. With
    // no rotation, the origin at zero, length 300 and SocketOffset (0, 0, 50), the end lies at
    // (-300, 0, 50).
    const FVector DesiredLoc =
        ArmOrigin - DesiredRot.Vector() * TargetArmLength + FRotationMatrix(DesiredRot).TransformVector(SocketOffset);

    FVector ResultLoc = DesiredLoc;
    bIsCameraFixed = false;
    // Keeps the end as it would be without a collision, even when the trace below shortens the
    // arm.
    UnfixedCameraPosition = DesiredLoc;
    const UWorld* World = GetWorld();
    // An arm of length zero is not traced, even if SocketOffset moves its end away from the
    // origin.
    if (bDoTrace && TargetArmLength != 0.f && World)
    {
        // The owner is ignored, as the arm usually starts inside it and would otherwise be blocked
        // by it.
        FCollisionQueryParams QueryParams(FName(TEXT("SpringArm")), false, GetOwner());
        FHitResult Result;
        if (World->LineTraceSingleByChannel(Result, ArmOrigin, DesiredLoc, ECC_Camera, QueryParams) &&
            Result.IsValidBlockingHit())
        {
            // The probe's centre stops ProbeSize before the surface, never behind the origin.
            const FVector Along = (DesiredLoc - ArmOrigin).GetSafeNormal();
            // With a ProbeSize of 12, a hit at distance 100 puts the end at 88, and a hit at
            // distance 5 puts it at the origin.
            ResultLoc = ArmOrigin + Along * FMath::Max(0.f, Result.Distance - ProbeSize);
            bIsCameraFixed = true;
        }
    }

    const FTransform& ComponentToWorld = GetComponentTransform();
    // Stored relative to the component, so the socket moves along with it between updates.
    // GetSocketTransform multiplies by the component's transform again, which leads back to
    // ResultLoc while the component stays put.
    RelativeSocketLocation = ComponentToWorld.InverseTransformPosition(ResultLoc);
    RelativeSocketRotation = ComponentToWorld.GetRotation().Inverse() * DesiredRot.Quaternion();
    // The component itself has not moved, so children attached to the socket have to be told to
    // follow its new place.
    UpdateChildTransforms();
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    // Any other name, including none, is left to the base class.
    if (InSocketName != SocketName)
    {
        return USceneComponent::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform RelativeTransform(RelativeSocketRotation, RelativeSocketLocation);
    switch (TransformSpace)
    {
    case RTS_World:
        return RelativeTransform * GetComponentTransform();
    case RTS_Actor:
        // Asking the base class for no socket yields the component's own transform relative to the
        // actor, which the socket's offset is then combined with.
        return RelativeTransform * USceneComponent::GetSocketTransform(NAME_None, RTS_Actor);
    default:
        return RelativeTransform;
    }
}
