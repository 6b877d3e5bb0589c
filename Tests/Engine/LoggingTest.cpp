/*
 * Checks how log output is worded, filtered and stored. The in-memory tests put an FLogCapture in
 * place before they log, then compare its lines and entries with the expected ones. The file tests
 * start and stop the engine through the fixture and read Saved/Logs after Shutdown. Two helpers
 * serve them: one checks the form of a backup's name, the other gathers the backups' contents in
 * an order that does not depend on the directory.
 */
#include "EngineTestFixture.h"

#include "CoreMinimal.h"
#include "EngineLayer/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

using fenwold::engine::testing::FLogCapture;

// A category of its own lets the verbosity test change the level without affecting LogTemp, which
// the other tests here log to.
DECLARE_LOG_CATEGORY_EXTERN(LogEngineTest, Log, All);
DEFINE_LOG_CATEGORY(LogEngineTest);

TEST(Log, PrintsLinesAsTheEngineDoes)
{
    FLogCapture Capture;
    UE_LOG(LogTemp, Warning, TEXT("Generating of new grass interupted."));
    UE_LOG(LogTemp, Error, TEXT("%s"), TEXT("The inserted field ratio is not square! Please adjust it."));
    UE_LOG(LogTemp, Display, TEXT("size of array %i"), 4);
    UE_LOG(LogTemp, Log, TEXT("plain"));
    UE_LOG(LogTemp, Error, TEXT("%s"), TEXT(""));

    // Warning and Error put their name into the line, Display and Log do not. The last entry shows
    // that an empty message still gives a line, ending in the space after the colon.
    const TArray<FString> Expected = {
        TEXT("LogTemp: Warning: Generating of new grass interupted."),
        TEXT("LogTemp: Error: The inserted field ratio is not square! Please adjust it."),
        TEXT("LogTemp: size of array 4"),
        TEXT("LogTemp: plain"),
        TEXT("LogTemp: Error: "),
    };
    EXPECT_EQ(Capture.GetLines(), Expected);
    // The text of a Display line does not tell its verbosity, so it is read from the captured
    // entry.
    EXPECT_EQ(Capture.GetEntries()[2].Verbosity, ELogVerbosity::Display);
    EXPECT_EQ(Capture.GetEntries()[2].Category, FName(TEXT("LogTemp")));
}

TEST(Log, RunTimeVerbositySuppressesMoreVerboseLines)
{
    FLogCapture Capture;
    LogEngineTest.SetVerbosity(ELogVerbosity::Warning);
    UE_LOG(LogEngineTest, Display, TEXT("hidden"));
    UE_LOG(LogEngineTest, Warning, TEXT("shown"));
    UE_LOG(LogEngineTest, Error, TEXT("shown too"));
    // Error would pass the Warning limit, so the false condition alone keeps this line out.
    UE_CLOG(false, LogEngineTest, Error, TEXT("not logged"));
    // Asking for NoLogging leaves the level at Fatal, so fatal lines cannot be switched off.
    LogEngineTest.SetVerbosity(ELogVerbosity::NoLogging);
    EXPECT_EQ(LogEngineTest.GetVerbosity(), ELogVerbosity::Fatal);
    // The category is global to the process, so this also puts back its defined level for later
    // tests.
    LogEngineTest.SetVerbosity(ELogVerbosity::Log);
    UE_LOG(LogEngineTest, Log, TEXT("back"));

    const TArray<FString> Expected = {TEXT("LogEngineTest: Warning: shown"), TEXT("LogEngineTest: Error: shown too"),
                                      TEXT("LogEngineTest: back")};
    EXPECT_EQ(Capture.GetLines(), Expected);
}

TEST(LogDeathTest, FatalLineStopsTheProgram)
{
    // EXPECT_DEATH runs the statement in a child process and matches the pattern against its error
    // output, so the test program itself goes on.
    EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("FObjectFinders can't be used outside of constructors to find %s"),
                        TEXT("/Game/X")),
                 "LogTemp: Fatal: FObjectFinders can't be used outside of constructors to find /Game/X");
}

TEST(Log, EnsureReportsOnceAndContinues)
{
    FLogCapture Capture;
    int32 Failures = 0;
    for (int32 I = 0; I < 3; ++I)
    {
        // The condition is false for 0, 1 and 2. The ensure returns that result each time but
        // reports a given place in the code once, so the loop must pass through the same ensure.
        if (!ensure(I < 0))
        {
            ++Failures;
        }
    }
    EXPECT_EQ(Failures, 3);
    ASSERT_EQ(Capture.GetEntries().Num(), 1);
    EXPECT_TRUE(Capture.GetLines()[0].StartsWith(TEXT("LogOutputDevice: Error: Ensure condition failed: I < 0")));
}

namespace
{
/** Whether File is named TestGame-backup-YYYY.MM.DD-HH.MM.SS.log, with _N before the extension or not. */
bool IsBackupName(const std::string& File)
{
    const std::string Prefix = "TestGame-backup-";
    // A pattern: '0' stands for any digit, and the other characters stand for themselves.
    const std::string Stamp = "0000.00.00-00.00.00";
    // The length check guards the indexing below. The shortest valid name has 16 + 19 + 4 = 39
    // characters: prefix, stamp and extension.
    if (File.rfind(Prefix, 0) != 0 || File.size() < Prefix.size() + Stamp.size() + 4 || !File.ends_with(".log"))
    {
        return false;
    }
    for (std::size_t I = 0; I < Stamp.size(); ++I)
    {
        // The cast matters because std::isdigit is undefined for a negative char.
        const char C = File[Prefix.size() + I];
        if (Stamp[I] == '0' ? !std::isdigit(static_cast<unsigned char>(C)) : C != Stamp[I])
        {
            return false;
        }
    }
    // What lies between the stamp and .log: empty for a plain backup, "_12" for a numbered one. A
    // lone "_" is refused by the size check.
    const std::string Suffix =
        File.substr(Prefix.size() + Stamp.size(), File.size() - Prefix.size() - Stamp.size() - 4);
    return Suffix.empty() || (Suffix.size() > 1 && Suffix[0] == '_' &&
                              std::all_of(Suffix.begin() + 1, Suffix.end(),
                                          [](char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; }));
}

/** What the log backups in Folder hold, sorted. */
std::vector<std::string> BackupsIn(const std::filesystem::path& Folder)
{
    std::vector<std::filesystem::path> Paths;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
    {
        const std::string File = Entry.path().filename().string();
        if (File != "TestGame.log")
        {
            // A wrong name fails the test without ending it, and the file's contents are still
            // collected.
            EXPECT_TRUE(IsBackupName(File)) << File;
            Paths.push_back(Entry.path());
        }
    }
    std::vector<std::string> Contents;
    for (const auto& Path : Paths)
    {
        std::ifstream In(Path);
        std::stringstream Text;
        Text << In.rdbuf();
        Contents.push_back(Text.str());
    }
    // A directory iterator gives no particular order, so the contents are sorted to make them
    // comparable.
    std::sort(Contents.begin(), Contents.end());
    return Contents;
}
} // namespace

using LogFile = FEngineTest;

TEST_F(LogFile, KeepsThePreviousRunsLogAsABackup)
{
    Boot();
    UE_LOG(LogTemp, Display, TEXT("first run"));
    Shutdown();
    Boot();
    UE_LOG(LogTemp, Display, TEXT("second run"));
    Shutdown();

    // The whole file is compared, so a line logged by Boot or Shutdown themselves would also fail
    // this.
    EXPECT_EQ(ReadFile("Saved/Logs/TestGame.log"), "LogTemp: second run\n");
    EXPECT_EQ(BackupsIn(Root / "Saved/Logs"), std::vector<std::string>{"LogTemp: first run\n"});
}

TEST_F(LogFile, KeepsTheTenNewestBackups)
{
    // Runs within one second give backups with suffixes _1 to _12, which only sort right as numbers.
    for (int32 Run = 1; Run <= 14; ++Run)
    {
        Boot();
        // The two-digit number makes text order equal run order, which the sorted result of
        // BackupsIn relies on.
        UE_LOG(LogTemp, Display, TEXT("run %02d"), Run);
        Shutdown();
    }
    std::vector<std::string> Expected;
    // Run 14 is the current log, which leaves runs 1 to 13 as backups. The ten newest are 4 to 13.
    for (int32 Run = 4; Run <= 13; ++Run)
    {
        Expected.push_back(*FString::Printf(TEXT("LogTemp: run %02d\n"), Run));
    }
    EXPECT_EQ(BackupsIn(Root / "Saved/Logs"), Expected);
    EXPECT_EQ(ReadFile("Saved/Logs/TestGame.log"), "LogTemp: run 14\n");
}
