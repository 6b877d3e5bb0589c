// Engine layer: UPawnMovementComponent, movement driven by a pawn's input.
// [x] the pawn owner (the updated component's owner), AddInputVector / GetPendingInputVector / ConsumeInputVector /
//     GetLastInputVector (the vector is the pawn's own: APawn::Internal_*), IsMoveInputIgnored
// [ ] the navigation movement class in between (path following, nav agents)
#pragma once

#include "GameFramework/MovementComponent.h"

class APawn;

class UPawnMovementComponent : public UMovementComponent
{
    GENERATED_BODY()
public:
    UPawnMovementComponent();
    explicit UPawnMovementComponent(const FObjectInitializer& ObjectInitializer);

    /** Adds to the pawn's pending input (scaled world acceleration); ignored while the controller ignores move
     *  input, unless forced. Nothing without a pawn owner. */
    void AddInputVector(FVector WorldVector, bool bForce = false);
    FVector GetPendingInputVector() const;
    /** The input of the last ConsumeInputVector. */
    FVector GetLastInputVector() const;
    /** Returns the pending input and clears it. */
    FVector ConsumeInputVector();
    bool IsMoveInputIgnored() const;
    APawn* GetPawnOwner() const { return PawnOwner; }

    /** Also takes the updated component's owner as the pawn owner. */
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

protected:
    APawn* PawnOwner = nullptr;
};
