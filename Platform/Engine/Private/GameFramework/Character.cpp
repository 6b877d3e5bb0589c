/*
 * Builds a character from a capsule root, a movement component and a mesh, and keeps the state of
 * its jumps. Jump and StopJumping only record the key. In a movement update, CheckJumpInput turns
 * the press into a jump through the movement component's DoJump, and ClearJumpInput afterwards
 * ages or ends the press. The movement component reports its mode changes back, so that touching
 * the ground resets the jump count.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"

FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer) : APawn(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->InitCapsuleSize(34.f, 88.f);
    RootComponent = CapsuleComponent;

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    CharacterMovement->UpdatedComponent = CapsuleComponent;

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
    Mesh->SetupAttachment(CapsuleComponent);
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
    return CharacterMovement;
}

void ACharacter::Jump()
{
    bPressedJump = true;
    JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    ResetJumpState();
}

bool ACharacter::CanJump() const
{
    return CanJumpInternal();
}

bool ACharacter::CanJumpInternal() const
{
    if (!CharacterMovement || !CharacterMovement->CanAttemptJump())
    {
        return false;
    }
    if (!bWasJumping || GetJumpMaxHoldTime() <= 0.f)
    {
        // A fall that did not start with a jump uses up the first jump.
        if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
        {
            // With JumpMaxCount 2, walking off a ledge leaves one jump (0 + 1 < 2); with 1 it
            // leaves none.
            return JumpCurrentCount + 1 < JumpMaxCount;
        }
        return JumpCurrentCount < JumpMaxCount;
    }
    // A held jump goes on pushing while the key is held, also through the last jump allowed.
    const bool bJumpKeyHeld = bPressedJump && JumpKeyHoldTime < GetJumpMaxHoldTime();
    return bJumpKeyHeld && (JumpCurrentCount < JumpMaxCount || (bWasJumping && JumpCurrentCount == JumpMaxCount));
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    bWasJumping = false;
    JumpKeyHoldTime = 0.f;
    JumpForceTimeRemaining = 0.f;
    // In the air the count stays, or letting go of the key would give back the jumps already used.
    if (CharacterMovement && !CharacterMovement->IsFalling())
    {
        JumpCurrentCount = 0;
    }
}

void ACharacter::CheckJumpInput(float)
{
    if (!CharacterMovement || !bPressedJump)
    {
        return;
    }
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
    {
        // Books the missed ground jump before CanJump looks at the count.
        ++JumpCurrentCount;
    }
    const bool bDidJump = CanJump() && CharacterMovement->DoJump(false);
    // A held key makes DoJump succeed again in later updates; only the first success counts as a
    // jump and starts the push time.
    if (bDidJump && !bWasJumping)
    {
        ++JumpCurrentCount;
        JumpForceTimeRemaining = GetJumpMaxHoldTime();
    }
    bWasJumping = bDidJump;
}

void ACharacter::ClearJumpInput(float DeltaTime)
{
    if (bPressedJump)
    {
        JumpKeyHoldTime += DeltaTime;
        // Held longer than a jump can push: the press is used up (the key may still be down).
        if (JumpKeyHoldTime >= GetJumpMaxHoldTime())
        {
            bPressedJump = false;
        }
    }
    else
    {
        JumpForceTimeRemaining = 0.f;
        bWasJumping = false;
    }
}

void ACharacter::Landed(const FHitResult&) {}

void ACharacter::OnMovementModeChanged(EMovementMode, uint8)
{
    // A jump enters falling with the key still pressed, and its state must survive that change.
    if (!bPressedJump || !CharacterMovement->IsFalling())
    {
        ResetJumpState();
    }
}

void ACharacter::Restart()
{
    APawn::Restart();
    // ResetJumpState alone would keep the count of a character that restarts in mid-air.
    JumpCurrentCount = 0;
    ResetJumpState();
    if (CharacterMovement)
    {
        CharacterMovement->SetDefaultMovementMode();
    }
}
