// The game mode starting a player: controller, pawn at a player start, possession; and the framework's classes as
// maps and settings find them.
#include "GameFrameworkFixture.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "EngineLayer/LogCapture.h"
#include "EngineLayer/MapLoader.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/SpringArmComponent.h"

#include <string>

using fenwold::engine::FMapLoader;
using fenwold::engine::testing::FLogCapture;

namespace
{
// Counts the captured entries that are warnings and contain Text; the same text at another
// verbosity does not count.
int32 CountWarningsContaining(const FLogCapture& Log, const TCHAR* Text)
{
    int32 Count = 0;
    for (const FLogCapture::FEntry& Entry : Log.GetEntries())
    {
        Count += Entry.Verbosity == ELogVerbosity::Warning && Entry.Message.Contains(Text) ? 1 : 0;
    }
    return Count;
}
} // namespace

class GameMode : public FGameFrameworkTest
{
protected:
    // Returns the mode so that a test can change its pawn or controller class before
    // SpawnPlayActor uses them. The check is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    AGameModeBase* StartGameMode()
    {
        EXPECT_TRUE(World->SetGameMode(AGameModeBase::StaticClass()));
        return World->GetAuthGameMode();
    }
};

TEST_F(GameMode, SpawnsTheDefaultPawnAtThePlayerStartAndPossessesIt)
{
    // Pitch, yaw and roll all differ from zero to show which parts survive: the pawn keeps only
    // yaw 45, the control rotation keeps pitch 10 and yaw 45, and roll 5 reaches neither.
    World->SpawnActor<APlayerStart>(FVector(100, 200, 300), FRotator(10, 45, 5));
    AGameModeBase* Mode = StartGameMode();
    ASSERT_NE(Mode, nullptr);
    EXPECT_EQ(Mode->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
    EXPECT_EQ(Mode->PlayerControllerClass.Get(), APlayerController::StaticClass());

    APlayerController* Player = World->SpawnPlayActor();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(World->GetFirstPlayerController(), Player);
    APawn* Pawn = Player->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetClass(), ADefaultPawn::StaticClass());
    EXPECT_EQ(Pawn->GetController(), Player);
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(100, 200, 300), 1e-3f));
    EXPECT_TRUE(Pawn->GetActorRotation().Equals(FRotator(0, 45, 0), 1e-3f)); // the start's yaw only
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(10, 45, 0), 1e-3f));
    EXPECT_NE(Pawn->InputComponent, nullptr);
    EXPECT_TRUE(Pawn->HasActorBegunPlay());
}

TEST_F(GameMode, StartsACharacterClassAndSetsUpItsInput)
{
    SpawnFlatGround();
    // At z = 92 the start's own capsule, whose half height is 92, just touches the ground.
    World->SpawnActor<APlayerStart>(FVector(0, 0, 92), FRotator::ZeroRotator);
    // Has to be set before SpawnPlayActor, which creates the pawn from this class.
    StartGameMode()->DefaultPawnClass = ATestCharacter::StaticClass();
    APlayerController* Player = World->SpawnPlayActor();
    auto* Character = Player->GetPawn<ATestCharacter>();
    ASSERT_NE(Character, nullptr);
    // One possession sets up the input once; a second call would bind the same keys twice.
    EXPECT_EQ(Character->SetupCalls, 1);

    // The player's keys drive it.
    Player->PlayerInput->AxisMappings.Add({FName(TEXT("MoveForward")), EKeys::W, 1.f});
    // Only the press is sent. The key counts as held through the following frames because no
    // release comes.
    Player->InputKey(EKeys::W, IE_Pressed, 1.f, false);
    // 30 frames of 1/60 s are half a second of walking. The check sets a lower bound only, so it
    // does not depend on the exact speed curve.
    Tick(30);
    EXPECT_GT(Character->GetActorLocation().X, 50.f);
}

// Tag matching ignores case, so "blue" finds "Blue". With no tag, or with one that no start
// carries, the search still returns a start, here the untagged one at X = 100.
TEST_F(GameMode, PrefersThePlayerStartWithTheIncomingTag)
{
    World->SpawnActor<APlayerStart>(FVector(100, 0, 0), FRotator::ZeroRotator);
    auto* Tagged = World->SpawnActor<APlayerStart>(FVector(200, 0, 0), FRotator::ZeroRotator);
    Tagged->PlayerStartTag = TEXT("Blue");
    AGameModeBase* Mode = StartGameMode();
    EXPECT_EQ(Mode->FindPlayerStart(nullptr, TEXT("blue")), Tagged);
    EXPECT_EQ(Mode->FindPlayerStart(nullptr)->GetActorLocation(), FVector(100, 0, 0));
    EXPECT_EQ(Mode->FindPlayerStart(nullptr, TEXT("Red"))->GetActorLocation(), FVector(100, 0, 0));
}

// A missing start is not an error for the player: the controller and pawn are still created, at
// the origin, and a single warning is logged.
TEST_F(GameMode, WithoutAPlayerStartThePawnStartsAtTheOriginAfterAWarning)
{
    StartGameMode();
    // Created after the game mode so that only messages from spawning the player are counted.
    FLogCapture Log;
    APlayerController* Player = World->SpawnPlayActor();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->GetPawn(), nullptr);
    EXPECT_EQ(Player->GetPawn()->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(CountWarningsContaining(Log, TEXT("NO PLAYERSTART")), 1);
}

// A failed pawn spawn does not undo the login: the controller is returned and simply has no pawn.
// The warning names the class as registered, without its A prefix.
TEST_F(GameMode, APawnClassThatCannotSpawnLeavesThePlayerWithoutAPawn)
{
    StartGameMode()->DefaultPawnClass = ATestAbstractPawn::StaticClass();
    FLogCapture Log;
    APlayerController* Player = World->SpawnPlayActor();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->GetPawn(), nullptr);
    EXPECT_EQ(CountWarningsContaining(Log, TEXT("Couldn't spawn Pawn of type TestAbstractPawn")), 1);

    // No pawn class at all: no pawn, nothing to warn about.
    World->GetAuthGameMode()->DefaultPawnClass = nullptr;
    // Without this the warning from the abstract class above would still be in the log and the
    // count below would be 1.
    Log.Clear();
    EXPECT_EQ(World->SpawnPlayActor()->GetPawn(), nullptr);
    EXPECT_EQ(CountWarningsContaining(Log, TEXT("Couldn't spawn")), 0);
}

// Goes through the states in order: no mode yet, refused modes, one accepted mode, then a mode
// without a controller class. The order matters, because once a mode is set the world refuses
// another.
TEST_F(GameMode, AWorldTakesOneGameModeAndNeedsItForPlayers)
{
    FLogCapture Log;
    EXPECT_EQ(World->SpawnPlayActor(), nullptr);
    EXPECT_EQ(CountWarningsContaining(Log, TEXT("has no game mode")), 1);
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);

    EXPECT_FALSE(World->SetGameMode(nullptr));
    // A pawn class is no game mode, so it is refused just like null, and neither attempt leaves a
    // mode behind.
    EXPECT_FALSE(World->SetGameMode(APawn::StaticClass()));
    EXPECT_EQ(World->GetAuthGameMode(), nullptr);
    AGameModeBase* Mode = StartGameMode();
    // The second request fails even though it names a valid class, and the first mode stays in
    // place.
    EXPECT_FALSE(World->SetGameMode(AGameModeBase::StaticClass()));
    EXPECT_EQ(World->GetAuthGameMode(), Mode);

    // Unlike a missing pawn class, a missing controller class makes the whole login fail, so no
    // player is returned.
    Mode->PlayerControllerClass = nullptr;
    Log.Clear();
    EXPECT_EQ(World->SpawnPlayActor(), nullptr);
    EXPECT_EQ(CountWarningsContaining(Log, TEXT("Login failed: Failed to spawn player controller")), 1);
}

TEST_F(GameMode, AMapPlacesAPlayerStartByItsClassName)
{
    // The dotted key sets a property of the actor's capsule subobject. The file gives a radius but
    // no half height, so the checks below expect 50 from the map and 92 from the class defaults.
    WriteFile("Content/Maps/Start.umap", "[Actor]\n"
                                         "Class=PlayerStart\n"
                                         "Location=(X=10,Y=20,Z=30)\n"
                                         "PlayerStartTag=Blue\n"
                                         "CapsuleComponent.CapsuleRadius=50\n");
    FString Error;
    UWorld* MapWorld = FMapLoader::LoadMap(TEXT("/Game/Maps/Start"), Error);
    ASSERT_NE(MapWorld, nullptr) << *Error;
    ASSERT_TRUE(MapWorld->SetGameMode(AGameModeBase::StaticClass()));
    auto* Start = Cast<APlayerStart>(MapWorld->GetAuthGameMode()->FindPlayerStart(nullptr, TEXT("Blue")));
    ASSERT_NE(Start, nullptr);
    EXPECT_EQ(Start->GetActorLocation(), FVector(10, 20, 30));
    EXPECT_EQ(Start->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 50.f);
    EXPECT_EQ(Start->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 92.f);
    // This world was loaded by the test and is separate from the fixture's World, so the test
    // destroys it itself.
    MapWorld->DestroyWorld();
}

// Looks up each class by its "/Script/Engine." path and expects the very object that StaticClass
// returns, so a class registered under a wrong name or twice shows up here.
TEST_F(GameMode, TheFrameworkClassesAreRegisteredUnderTheEngineNames)
{
    const struct
    {
        const char* Name;
        UClass* Class;
        // Flags that must be present. Further flags on the class do not fail the check.
        EClassFlags Flags;
        const char* Config;
    } Cases[] = {
        {"Pawn", APawn::StaticClass(), CLASS_Config, "Game"},
        {"Character", ACharacter::StaticClass(), CLASS_Config, "Game"},
        {"Controller", AController::StaticClass(), CLASS_Abstract | CLASS_NotPlaceable, "Engine"},
        {"PlayerController", APlayerController::StaticClass(), CLASS_Config, "Game"},
        {"Info", AInfo::StaticClass(), CLASS_Abstract, "Engine"},
        {"GameModeBase", AGameModeBase::StaticClass(), CLASS_NotPlaceable | CLASS_Transient | CLASS_Config, "Game"},
        {"DefaultPawn", ADefaultPawn::StaticClass(), CLASS_Config, "Game"},
        {"PlayerStart", APlayerStart::StaticClass(), CLASS_None, "Engine"},
        {"ShapeComponent", UShapeComponent::StaticClass(), CLASS_Abstract, "Engine"},
        {"CapsuleComponent", UCapsuleComponent::StaticClass(), CLASS_None, "Engine"},
        {"SphereComponent", USphereComponent::StaticClass(), CLASS_None, "Engine"},
        {"SkeletalMeshComponent", USkeletalMeshComponent::StaticClass(), CLASS_None, "Engine"},
        {"SpringArmComponent", USpringArmComponent::StaticClass(), CLASS_None, "Engine"},
        {"CameraComponent", UCameraComponent::StaticClass(), CLASS_None, "Engine"},
        {"MovementComponent", UMovementComponent::StaticClass(), CLASS_Abstract, "Engine"},
        {"PawnMovementComponent", UPawnMovementComponent::StaticClass(), CLASS_Abstract, "Engine"},
        {"CharacterMovementComponent", UCharacterMovementComponent::StaticClass(), CLASS_None, "Engine"},
    };
    for (const auto& Case : Cases)
    {
        // Puts the class name into failure messages, since all cases share the same lines.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Engine.")) + Case.Name)), Case.Class);
        EXPECT_TRUE(Case.Class->HasAllClassFlags(Case.Flags | CLASS_Native));
        EXPECT_EQ(Case.Class->ClassConfigName, FName(Case.Config));
    }
    // A game mode's subclass inherits what makes it a game mode.
    UClass* Subclass = ATestGameMode::StaticClass();
    EXPECT_TRUE(Subclass->HasAllClassFlags(CLASS_NotPlaceable | CLASS_Transient | CLASS_Config));
    EXPECT_EQ(Subclass->ClassConfigName, FName(TEXT("Game")));
    EXPECT_EQ(GetDefault<ATestGameMode>()->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
}
