// Engine layer: AController, the actor that possesses a pawn and holds the view (control) rotation.
// [x] Possess / UnPossess (taking a pawn from its old controller, the control rotation set to the pawn's
//     rotation, the pawn restarted), the control rotation, ignoring move and look input (counted), local and player
//     controller queries (every controller is local: there is no network), a root "TransformComponent0",
//     unpossessing when the pawn or the controller is destroyed
// [ ] player states, states (playing, inactive, spectating), line of sight, navigation, replication
#pragma once

#include "GameFramework/Actor.h"

class ACharacter;
class APawn;

class AController : public AActor
{
    GENERATED_BODY()
public:
    AController();
    explicit AController(const FObjectInitializer& ObjectInitializer);

    /** The view rotation: where the player (or AI) looks. */
    FRotator ControlRotation = FRotator::ZeroRotator;

    virtual void SetControlRotation(const FRotator& NewRotation);
    virtual FRotator GetControlRotation() const { return ControlRotation; }
    /** The rotation the pawn should turn to: the control rotation. */
    virtual FRotator GetDesiredRotation() const { return GetControlRotation(); }

    APawn* GetPawn() const { return Pawn; }
    template <class T> T* GetPawn() const { return Cast<T>(Pawn); }
    /** The pawn, if it is a character. */
    ACharacter* GetCharacter() const { return Character; }
    virtual void SetPawn(APawn* InPawn);

    /** Takes the pawn (null: lets go of the current one). */
    void Possess(APawn* InPawn);
    /** Lets go of the pawn, if any. */
    void UnPossess();
    /** The pawn is being destroyed. */
    virtual void PawnPendingDestroy(APawn* InPawn);

    bool IsLocalController() const { return true; }
    bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }
    bool IsPlayerController() const { return bIsPlayerController; }

    /** Each call with true must be undone by one with false (or a reset). */
    virtual void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    virtual bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    virtual void SetIgnoreLookInput(bool bNewLookInput);
    void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    virtual bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }

    /** Lets go of the pawn. */
    void Destroyed() override;

protected:
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();
    /** What every possession does: the old pawn let go, the new one taken from its controller, PossessedBy, the
     *  control rotation set to the pawn's. False for a null pawn. */
    bool TakePawn(APawn* InPawn);

    bool bIsPlayerController = false;
    uint8 IgnoreMoveInput = 0;
    uint8 IgnoreLookInput = 0;

private:
    APawn* Pawn = nullptr;
    ACharacter* Character = nullptr;
    USceneComponent* TransformComponent = nullptr;
};
