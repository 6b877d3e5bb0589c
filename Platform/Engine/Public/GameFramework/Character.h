// Engine layer: ACharacter, a pawn that walks and jumps with a capsule, a mesh and character movement.
// [x] the capsule "CollisionCylinder" (root, 34 x 88), the movement "CharMoveComp" (moving the capsule), the mesh
//     "CharacterMesh0" (on the capsule); Jump / StopJumping and the jump state (CheckJumpInput, ClearJumpInput,
//     CanJump with JumpMaxCount and JumpMaxHoldTime, ResetJumpState), Landed, OnMovementModeChanged, Restart
// [ ] crouching, root motion and animation, replicated movement, base tracking, launching
#pragma once

#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"

class UCapsuleComponent;
class USkeletalMeshComponent;

class ACharacter : public APawn
{
    GENERATED_BODY()
public:
    explicit ACharacter(const FObjectInitializer& ObjectInitializer);

    static FName CapsuleComponentName;
    static FName CharacterMovementComponentName;
    static FName MeshComponentName;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UPawnMovementComponent* GetMovementComponent() const override;

    /** Jump is held: the movement jumps at its next tick (and keeps jumping up to JumpMaxHoldTime). */
    bool bPressedJump = false;
    /** The last CheckJumpInput jumped. */
    bool bWasJumping = false;
    /** Seconds the jump has been held. */
    float JumpKeyHoldTime = 0.f;
    /** Seconds the current jump still pushes up. */
    float JumpForceTimeRemaining = 0.f;
    /** Seconds a held jump keeps pushing up; 0: a jump is one push. */
    float JumpMaxHoldTime = 0.f;
    int32 JumpMaxCount = 1;
    /** Jumps since the character last stood on the ground. */
    int32 JumpCurrentCount = 0;

    virtual void Jump();
    virtual void StopJumping();
    virtual bool CanJump() const;
    virtual void ResetJumpState();
    /** For the movement: jumps while the jump is held and allowed. */
    void CheckJumpInput(float DeltaTime);
    /** For the movement, after the move: counts the hold time and lets go of a jump held long enough. */
    void ClearJumpInput(float DeltaTime);
    float GetJumpMaxHoldTime() const { return JumpMaxHoldTime; }
    bool IsJumpProvidingForce() const { return JumpForceTimeRemaining > 0.f; }

    /** The movement landed on Hit's surface. */
    virtual void Landed(const FHitResult& Hit);
    virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
    /** A restart also resets the jump state and the movement mode. */
    void Restart() override;

protected:
    virtual bool CanJumpInternal() const;

private:
    UCapsuleComponent* CapsuleComponent = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};
