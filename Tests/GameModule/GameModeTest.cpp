// The game mode's pawn: the Blueprint found once per process at start-up, or the base's default pawn without it.
// Built three times: with the Blueprint in the test project (GAME_TEST_WITH_PAWN_BLUEPRINT), with a Blueprint of
// something else than a pawn at its path (GAME_TEST_WITH_NON_PAWN_BLUEPRINT), and without.
#include "Engine/World.h"
#include "FenwoldCharacter.h"
#include "FenwoldGameMode.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/PlayerController.h"
#include "GameTestProject.h"

#include <gtest/gtest.h>

#include <string>

using fenwold::engine::testing::FLogCapture;

namespace
{
// Path of the Blueprint's generated class, which the _C suffix tells from the asset itself; a
// lookup of a UClass needs this form.
constexpr const TCHAR* BlueprintClassPath =
    TEXT("/Game/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.ThirdPersonCharacter_C");

/** The game mode's own reports; the loader adds its warning beside each. */
int32 CountFailureReports()
{
    int32 Count = 0;
    for (const FLogCapture::FEntry& Entry : GameTest::StartupLog().GetEntries())
    {
        Count += Entry.Message.StartsWith(TEXT("CDO Constructor")) ? 1 : 0;
    }
    return Count;
}

// Unwraps the class reference to a plain UClass pointer, so that a failed comparison shows two
// pointers of one type.
UClass* DefaultPawnClassOf(const AGameModeBase* GameMode)
{
    return GameMode->DefaultPawnClass.Get();
}
} // namespace

#ifdef GAME_TEST_WITH_PAWN_BLUEPRINT

TEST(GameModeWithBlueprint, EveryGameModeSpawnsTheBlueprintLoadedFromTheCompletedPath)
{
    // FindObject searches only objects already in memory and loads nothing, so a result here shows
    // that start-up brought the class in.
    UClass* Blueprint = FindObject<UClass>(nullptr, BlueprintClassPath);
    ASSERT_NE(Blueprint, nullptr);
    EXPECT_TRUE(Blueprint->IsChildOf(AFenwoldCharacter::StaticClass()));
    // The class is looked up once per process, so garbage collection must not take it between
    // worlds; being rooted prevents that.
    EXPECT_TRUE(Blueprint->IsRooted());
    EXPECT_EQ(DefaultPawnClassOf(GetDefault<AFenwoldGameMode>()), Blueprint);

    UWorld* World = GameTest::OpenFlatMap();
    ASSERT_NE(World, nullptr);
    // The mode has to be set before play begins and a player is spawned, because the player's pawn
    // class is read from it.
    ASSERT_TRUE(World->SetGameMode(AFenwoldGameMode::StaticClass()));
    EXPECT_EQ(DefaultPawnClassOf(World->GetAuthGameMode()), Blueprint);
    World->BeginPlay();
    APlayerController* Player = World->SpawnPlayActor();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->GetPawn(), nullptr);
    EXPECT_EQ(Player->GetPawn()->GetClass(), Blueprint);
    EXPECT_NE(Player->GetPawn()->InputComponent, nullptr);
    World->DestroyWorld();

    EXPECT_EQ(CountFailureReports(), 0);
}

#elif defined(GAME_TEST_WITH_NON_PAWN_BLUEPRINT)

TEST(GameModeWithNonPawnBlueprint, ReportsTheClassOnceAsNotAPawnAndKeepsTheBasePawn)
{
    EXPECT_EQ(CountFailureReports(), 1);
    int32 NotAPawn = 0;
    for (const FLogCapture::FEntry& Entry : GameTest::StartupLog().GetEntries())
    {
        // One constructor report is also what a missing Blueprint gives; this wording shows that
        // the class was found but has the wrong base.
        NotAPawn += Entry.Message.Contains(TEXT("is not a child class of")) ? 1 : 0;
    }
    EXPECT_EQ(NotAPawn, 1);
    EXPECT_EQ(DefaultPawnClassOf(GetDefault<AFenwoldGameMode>()), ADefaultPawn::StaticClass());
}

#else

TEST(GameModeWithoutBlueprint, ReportsTheMissingBlueprintOnceAndKeepsTheBasePawn)
{
    // The report names the game mode by its reflected name, without the A of the C++ class.
    const std::string Expected = "CDO Constructor (FenwoldGameMode): Failed to find " + std::string(BlueprintClassPath);
    ASSERT_EQ(CountFailureReports(), 1);
    for (const FLogCapture::FEntry& Entry : GameTest::StartupLog().GetEntries())
    {
        if (Entry.Message.StartsWith(TEXT("CDO Constructor")))
        {
            EXPECT_EQ(Entry.Message.TrimStartAndEnd().ToStdString(), Expected);
        }
    }
    EXPECT_EQ(DefaultPawnClassOf(GetDefault<AFenwoldGameMode>()), ADefaultPawn::StaticClass());
}

TEST(GameModeWithoutBlueprint, LaterGameModesDoNotLookAgainEvenOnceTheBlueprintExists)
{
    // The file stays in the shared project after this test. The other test holds in either order,
    // as it reads only the log and the class default object.
    GameTest::WriteProjectFile("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset",
                               "Class=Blueprint\nParentClass=/Script/Fenwold.FenwoldCharacter\n");
    UWorld* World = GameTest::OpenFlatMap();
    ASSERT_NE(World, nullptr);
    ASSERT_TRUE(World->SetGameMode(AFenwoldGameMode::StaticClass()));
    EXPECT_EQ(DefaultPawnClassOf(World->GetAuthGameMode()), ADefaultPawn::StaticClass());
    World->BeginPlay();
    APlayerController* Player = World->SpawnPlayActor();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->GetPawn(), nullptr);
    EXPECT_TRUE(Player->GetPawn()->IsA(ADefaultPawn::StaticClass()));
    World->DestroyWorld();

    // Still no class in memory: neither setting the game mode nor spawning the player loaded the
    // file written above.
    EXPECT_EQ(FindObject<UClass>(nullptr, BlueprintClassPath), nullptr);
    // The capture keeps running after start-up, so a second failed lookup would raise this count
    // to 2.
    EXPECT_EQ(CountFailureReports(), 1);
}

#endif
