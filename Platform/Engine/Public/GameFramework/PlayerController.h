// Engine layer: APlayerController, the controller of a local player.
// [x] its UPlayerInput and own input component (made when it is spawned), key, axis and touch events forwarded to
//     the player input, PlayerTick: the input stack (the pawn's input component, other input components of the
//     pawn, then its own: last is first) processed, then UpdateRotation: the control rotation plus RotationInput,
//     pitch kept within -89.9..89.9 and every axis normalised to (-180, 180], RotationInput cleared, the pawn's
//     FaceRotation; yaw, pitch and roll input scaled by InputYawScale / InputPitchScale / InputRollScale (config);
//     the player's view point; ticking before the pawn it controls
// [ ] players and viewports, the camera manager (its pitch limits are applied here), HUD, cheat and console
//     commands, pushed input components, spectating, force feedback
#pragma once

#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"

class UInputComponent;
class UPlayerInput;

class APlayerController : public AController
{
    GENERATED_BODY()
public:
    APlayerController();
    explicit APlayerController(const FObjectInitializer& ObjectInitializer);

    /** The player's key state and mappings; made by InitInputSystem. */
    UPlayerInput* PlayerInput = nullptr;
    /** Look input gathered during this frame's input processing, in degrees. */
    FRotator RotationInput = FRotator::ZeroRotator;
    float InputYawScale = 2.5f;
    float InputPitchScale = -2.5f;
    float InputRollScale = 1.f;

    /** Each adds Val x its scale to RotationInput, unless look input is ignored. */
    virtual void AddYawInput(float Val);
    virtual void AddPitchInput(float Val);
    virtual void AddRollInput(float Val);

    /** Forwarded to the player input; false without one. */
    virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);
    virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);
    virtual bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation);

    /** The frame's input processing, then UpdateRotation. */
    virtual void PlayerTick(float DeltaTime);
    /** The control rotation takes RotationInput; the pawn faces it. */
    virtual void UpdateRotation(float DeltaTime);
    /** The possessed pawn's camera component's view, else its eyes; without a pawn, the controller's location and
     *  control rotation. */
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    /** Makes the player input and the controller's own input component, once. */
    virtual void InitInputSystem();

    void PostInitializeComponents() override;
    void Tick(float DeltaSeconds) override;

protected:
    void OnPossess(APawn* InPawn) override;
    virtual void SetupInputComponent();
    /** The components whose bindings the frame's input fires, lowest priority first. */
    virtual void BuildInputStack(TArray<UInputComponent*>& InputStack);
    virtual void ProcessPlayerInput(float DeltaTime, bool bGamePaused);
};
