/*
 * Plays an input script in the project's default map with a fixed time step and reports what the
 * player's pawn did. RunPlay loads the script before it starts the engine, so a bad script is
 * refused early, then opens the map and hands the world to PlayInWorld. There the game mode starts
 * and supplies a player, and each frame's events are sent ahead of the tick, with a sample of the
 * pawn taken after it. The samples feed the trace, the summary and the path in the picture. The
 * status travels back through StopEngine.
 */
#include "PlayCommand.h"

#include "Engine/World.h"
#include "EngineLayer/TopDownScreenshot.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "InputScript.h"
#include "Misc/ConfigCacheIni.h"
#include "PlayReport.h"
#include "ProjectSession.h"
#include "UObject/UObjectGlobals.h"

#include <iostream>
#include <iterator>

namespace fenwold::cli
{
namespace
{
/** The class GlobalDefaultGameMode names; null after a line on standard error. */
UClass* LoadGameModeClass()
{
    FString Path;
    // A missing setting and an empty one end in the same message.
    if (!GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GlobalDefaultGameMode"), Path,
                            GEngineIni) ||
        Path.IsEmpty())
    {
        std::cerr << "fenwold: the project names no game mode (GlobalDefaultGameMode in Config/DefaultEngine.ini)\n";
        return nullptr;
    }
    UClass* Class = StaticLoadClass(AGameModeBase::StaticClass(), nullptr, *Path);
    if (!Class)
    {
        std::cerr << "fenwold: cannot load the game mode class " << Path.ToStdString() << '\n';
    }
    return Class;
}

/** Starts play with the game mode and lets a player in; the player, who has a pawn, or null after a line on
 *  standard error. */
APlayerController* StartPlay(UWorld& World)
{
    UClass* GameModeClass = LoadGameModeClass();
    if (!GameModeClass)
    {
        return nullptr;
    }
    // The order matters: the game mode has to be in place before play begins, and the player then
    // joins through it.
    if (!World.SetGameMode(GameModeClass))
    {
        std::cerr << "fenwold: cannot start the game mode " << GameModeClass->GetName().ToStdString() << '\n';
        return nullptr;
    }
    World.BeginPlay();
    APlayerController* Player = World.SpawnPlayActor();
    if (!Player || !Player->GetPawn())
    {
        std::cerr << "fenwold: the game mode " << GameModeClass->GetName().ToStdString()
                  << " spawned no pawn for the player\n";
        return nullptr;
    }
    return Player;
}

const char* MovementModeName(EMovementMode Mode)
{
    // Indexed by the value of EMovementMode, so the names must follow its order; the range check
    // below keeps the index inside the array.
    static const char* const Names[] = {"None", "Walking", "NavWalking", "Falling", "Swimming", "Flying", "Custom"};
    return Mode >= MOVE_None && Mode < MOVE_MAX ? Names[Mode] : "Unknown";
}

// The movement mode and vertical speed are filled in only for a character with a movement
// component; for other pawns they keep the defaults of FPlaySample. The view rotation is fetched
// because the call returns it, and then dropped.
FPlaySample Sample(const APlayerController& Player, const APawn& Pawn, int32 Frame, double Time)
{
    FPlaySample Out;
    Out.Frame = Frame;
    Out.Time = Time;
    Out.Location = Pawn.GetActorLocation();
    Out.Rotation = Pawn.GetActorRotation();
    FRotator ViewRotation;
    Player.GetPlayerViewPoint(Out.CameraLocation, ViewRotation);
    const ACharacter* Character = Cast<ACharacter>(&Pawn);
    if (const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr)
    {
        Out.MovementMode = MovementModeName(Movement->MovementMode);
        Out.VerticalSpeed = Movement->Velocity.Z;
    }
    return Out;
}

/** Touch1 is the first finger: handle 0. */
uint32 TouchHandle(const FKey& Key)
{
    const FKey* const Fingers[] = {&EKeys::Touch1, &EKeys::Touch2, &EKeys::Touch3, &EKeys::Touch4, &EKeys::Touch5,
                                   &EKeys::Touch6, &EKeys::Touch7, &EKeys::Touch8, &EKeys::Touch9, &EKeys::Touch10};
    uint32 Handle = 0;
    // Touch3 differs from entries 0 and 1 and stops at 2. The last entry is not compared, so
    // Touch10 gets 9 by elimination, as would a key that is no touch; callers pass touch keys
    // alone.
    while (Handle + 1 < std::size(Fingers) && *Fingers[Handle] != Key)
    {
        ++Handle;
    }
    return Handle;
}

void Send(APlayerController& Player, const FScriptEvent& Event, float DeltaTime)
{
    const bool bGamepad = IsGamepadKey(Event.Key);
    switch (Event.Kind)
    {
    case EScriptEvent::Pressed:
        Player.InputKey(Event.Key, IE_Pressed, 1.f, bGamepad);
        break;
    case EScriptEvent::Released:
        Player.InputKey(Event.Key, IE_Released, 0.f, bGamepad);
        break;
    case EScriptEvent::Axis:
        // The 1 is the number of samples: a script gives one value per axis and frame.
        Player.InputAxis(Event.Key, Event.Value, DeltaTime, 1, bGamepad);
        break;
    case EScriptEvent::TouchBegan:
        Player.InputTouch(TouchHandle(Event.Key), ETouchType::Began, Event.Location);
        break;
    case EScriptEvent::TouchMoved:
        Player.InputTouch(TouchHandle(Event.Key), ETouchType::Moved, Event.Location);
        break;
    case EScriptEvent::TouchEnded:
        Player.InputTouch(TouchHandle(Event.Key), ETouchType::Ended, Event.Location);
        break;
    }
}

/** Runs the frames; false after a line on standard error when the pawn is lost on the way. */
bool RunFrames(UWorld& World, APlayerController& Player, const FInputScript& Script, int32 Frames,
               const FPlayOptions& Options, FPlayRun& Run)
{
    // The same step goes to the axis input and to the tick, so both see equal time.
    const float DeltaTime = static_cast<float>(Options.DeltaTime);
    if (Options.bTrace)
    {
        PrintTraceHeader(std::cout);
    }
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // Sent before the tick, so that the world reacts to a frame's input within that frame and
        // the sample below shows the result.
        for (const FScriptEvent& Event : Script.EventsAt(Frame))
        {
            Send(Player, Event, DeltaTime);
        }
        World.Tick(LEVELTICK_All, DeltaTime);
        // Asked for again in each frame, because play can take the pawn away or give the player
        // another.
        const APawn* Pawn = Player.GetPawn();
        if (!Pawn)
        {
            std::cerr << "fenwold: the player lost the pawn in frame " << Frame << '\n';
            return false;
        }
        Run.Frames.push_back(Sample(Player, *Pawn, Frame, World.GetTimeSeconds()));
        if (Options.bTrace)
        {
            PrintTraceLine(std::cout, Run.Frames.back());
        }
    }
    return true;
}

// One point more than there are frames: the start, then the place after each tick. Three frames
// give four points.
TArray<FVector> PathOf(const FPlayRun& Run)
{
    TArray<FVector> Path;
    Path.Add(Run.Start.Location);
    for (const FPlaySample& Sample : Run.Frames)
    {
        Path.Add(Sample.Location);
    }
    return Path;
}

int PlayInWorld(UWorld& World, const FInputScript& Script, int32 Frames, const FPlayOptions& Options)
{
    APlayerController* Player = StartPlay(World);
    if (!Player)
    {
        return ExitFailed;
    }
    // StartPlay returns only a player with a pawn. The reference is used up to the start sample
    // alone, since the pawn may be gone once frames run; the names are copied into Run for that
    // reason.
    const APawn& Pawn = *Player->GetPawn();
    // Frame -1 marks the state before frame 0, which the path starts from.
    FPlayRun Run{Pawn.GetName().ToStdString(),
                 Pawn.GetClass()->GetName().ToStdString(),
                 Options.DeltaTime,
                 Sample(*Player, Pawn, -1, World.GetTimeSeconds()),
                 {}};
    if (!RunFrames(World, *Player, Script, Frames, Options, Run))
    {
        return ExitFailed;
    }
    // Printed before the picture is taken, so the figures are out even when the picture fails.
    PrintPlaySummary(std::cout, Run, SummarisePlay(Run));
    FString Error;
    const FString Picture = fenwold::engine::FTopDownScreenshot::TakeWithPath(&World, PathOf(Run), Error);
    return ReportPicture(Picture, Error, "Picture:         ");
}
} // namespace

int RunPlay(const FCommandLine& CommandLine)
{
    const std::string ScriptPath =
        CommandLine.Play.ScriptPath.empty() ? std::string(FENWOLD_DEFAULT_SCRIPT) : CommandLine.Play.ScriptPath;
    std::string Error;
    const std::optional<FInputScript> Script = FInputScript::Load(ScriptPath, Error);
    if (!Script)
    {
        std::cerr << "fenwold: " << Error << '\n';
        return ExitBadInput;
    }
    // A frame count on the command line wins, even over a longer script. Otherwise the script's
    // length counts, 600 if its last frame is 599, and a script that names no frame runs for
    // DefaultPlayFrames.
    const int32 Frames =
        CommandLine.Play.Frames.value_or(Script->GetLength() > 0 ? Script->GetLength() : DefaultPlayFrames);
    if (!StartEngine(CommandLine.ProjectDir))
    {
        return ExitFailed;
    }
    // Stays the result when the map cannot be opened.
    int Status = ExitFailed;
    if (UWorld* World = OpenDefaultMap())
    {
        Status = PlayInWorld(*World, *Script, Frames, CommandLine.Play);
        // Runs after a failed play as well, and before StopEngine, so the world is gone when the
        // engine shuts down.
        World->DestroyWorld();
    }
    return StopEngine(Status);
}
} // namespace fenwold::cli
