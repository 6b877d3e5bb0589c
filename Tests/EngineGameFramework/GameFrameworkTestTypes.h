// Game-framework classes of the tests ("/Script/EngineGameFrameworkTests").
#pragma once

#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"

class UCameraComponent;
class USpringArmComponent;

/** A third-person character: a boom that follows the control rotation, a camera at its end, three bindings. */
class ATestCharacter : public ACharacter
{
    GENERATED_BODY()
public:
    ATestCharacter();

    USpringArmComponent* CameraBoom = nullptr;
    UCameraComponent* FollowCamera = nullptr;

    int32 SetupCalls = 0;
    UInputComponent* LastSetupComponent = nullptr;
    int32 LandedCount = 0;
    FHitResult LastLanding;

    void MoveForward(float Value);

protected:
    /** Binds "MoveForward" (+X), "Turn" (controller yaw) and "Jump". */
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void Landed(const FHitResult& Hit) override;
};

/** A pawn class that cannot be spawned. */
class ATestAbstractPawn : public APawn
{
    GENERATED_BODY()
public:
    ATestAbstractPawn() : APawn(FObjectInitializer::Get()) {}
};

/** A controller that is no player's. */
class ATestAIController : public AController
{
    GENERATED_BODY()
public:
    ATestAIController() : AController(FObjectInitializer::Get()) {}
};

/** A game mode of the tests' own, which declares no class flags. */
class ATestGameMode : public AGameModeBase
{
    GENERATED_BODY()
public:
    ATestGameMode() : AGameModeBase(FObjectInitializer::Get()) {}
};
