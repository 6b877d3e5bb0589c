/*
 * Runs the life cycle of a component. Construction ties it to its owning actor, registration gives
 * it a world and creates physics and render state, and play adds its tick function. Later render
 * changes only set a flag and queue the component, so that several changes lead to one update.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent() : UActorComponent(FObjectInitializer::Get()) {}

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
    OwnerPrivate = GetTypedOuter<AActor>();
}

void UActorComponent::PostInitProperties()
{
    UObject::PostInitProperties();
    if (OwnerPrivate)
    {
        OwnerPrivate->AddOwnedComponent(this);
    }
}

UWorld* UActorComponent::GetWorld() const
{
    // The registered world wins; before registration the owner's world stands in.
    if (WorldPrivate)
    {
        return WorldPrivate;
    }
    return OwnerPrivate ? OwnerPrivate->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
    if (UWorld* World = OwnerPrivate ? OwnerPrivate->GetWorld() : nullptr)
    {
        RegisterComponentWithWorld(World);
    }
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
    if (bRegistered || !InWorld || IsPendingKill() || IsTemplate())
    {
        return;
    }
    WorldPrivate = InWorld;
    // Must be set before CreatePhysicsState(), which does nothing on an unregistered component.
    // OnRegister() comes first because scene components compute there the world transform that
    // collision shapes are placed by.
    bRegistered = true;
    OnRegister();
    CreatePhysicsState();
    CreateRenderState_Concurrent();
    bRenderStateDirty = false;
    // A component registered after its actor started begins play at once; bHasBegunPlay prevents a
    // second start on re-registration.
    if (OwnerPrivate && (OwnerPrivate->HasActorBegunPlay() || OwnerPrivate->IsActorBeginningPlay()) && !bHasBegunPlay)
    {
        BeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    // Physics state goes first, while the component still has its world.
    DestroyPhysicsState();
    OnUnregister();
    bRegistered = false;
    WorldPrivate = nullptr;
}

void UActorComponent::CreatePhysicsState()
{
    if (!bPhysicsStateCreated && bRegistered && ShouldCreatePhysicsState())
    {
        OnCreatePhysicsState();
        bPhysicsStateCreated = true;
    }
}

void UActorComponent::DestroyPhysicsState()
{
    if (bPhysicsStateCreated)
    {
        OnDestroyPhysicsState();
        bPhysicsStateCreated = false;
    }
}

void UActorComponent::RecreatePhysicsState()
{
    DestroyPhysicsState();
    // Creates state only if the component is registered and still wants it, so this call can also
    // end with none.
    CreatePhysicsState();
}

void UActorComponent::MarkRenderStateDirty()
{
    // Only the first change queues the component. WorldPrivate is set whenever bRegistered is, so
    // it needs no check.
    if (bRegistered && !bRenderStateDirty)
    {
        bRenderStateDirty = true;
        WorldPrivate->MarkForEndOfFrameUpdate(this);
    }
}

void UActorComponent::DoDeferredRenderUpdates_Concurrent()
{
    // A component unregistered while queued just drops its flag.
    if (bRenderStateDirty && bRegistered)
    {
        CreateRenderState_Concurrent();
    }
    bRenderStateDirty = false;
}

void UActorComponent::BeginPlay()
{
    PrimaryComponentTick.RegisterTickFunction();
    bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type)
{
    PrimaryComponentTick.UnRegisterTickFunction();
    bHasBegunPlay = false;
}

DEFINE_VTABLE_PTR_HELPER_CTOR(UActorComponent)
