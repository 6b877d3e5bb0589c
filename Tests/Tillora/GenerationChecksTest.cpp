// The generator's checks, its two dialogs and its memory queries.
#include "TilloraTestFixture.h"

#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "GrassRendering.h"
#include "WindowsTestHooks.h"

#include <windows.h>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedDialog;

namespace hooks = fenwold::windows::testing;

// Calls the generator's checks one at a time, without a world or a request, and reads their
// answers from the return value, the recorded dialogs and the log. The checks return 1 to go on
// and 0 to stop. NewGenerator boots the engine, so a test that needs its own settings writes the
// config file before calling it, whereas memory figures and queued answers can be set at any time
// before the check that uses them.
class GenerationChecks : public FTilloraTest
{
protected:
    void TearDown() override
    {
        // The overrides outlast the fixture object, so they are reset here before the base is torn
        // down.
        hooks::ResetWindowsHooks();
        FTilloraTest::TearDown();
    }

    // Booting happens here and not in a SetUp, which leaves a test room to write its config file
    // first.
    UGrassRendering* NewGenerator()
    {
        Boot();
        return NewObject<UGrassRendering>(GetTransientPackage());
    }

    // The total is fixed at 64 GiB. ExtraBytes reaches values between two whole megabytes: 2999
    // with (1 << 20) - 1 is one byte short of 3000.
    static void SetAvailableMegabytes(uint64 Megabytes, uint64 ExtraBytes = 0)
    {
        hooks::SetPhysicalMemoryOverride(hooks::PhysicalMemory{uint64{64} << 30, (Megabytes << 20) + ExtraBytes});
    }

    FFeedbackTestHooks Feedback;
    FLogCapture Log;
};

TEST_F(GenerationChecks, AFieldIsSquareWhenItsSidesCutToWholeUnitsAreEqual)
{
    UGrassRendering* Generator = NewGenerator();
    // In order: a plain square of 2000; sides of 2000.9 and 2000.1 that both become 2000; corners
    // swapped in X, which shows that the sign of a side does not matter; 2001 against 2000, the
    // one refusal; and an empty field, whose sides of 0 are equal and so pass.
    const struct
    {
        FVector2D TopLeft;
        FVector2D BotRight;
        int32 Result;
    } Cases[] = {
        {FVector2D(-1000, 1000), FVector2D(1000, -1000), 1},
        {FVector2D(0, 0), FVector2D(2000.9f, 2000.1f), 1},
        {FVector2D(2000, 0), FVector2D(0, -2000), 1},
        {FVector2D(0, 0), FVector2D(2001, 2000), 0},
        {FVector2D(0, 0), FVector2D(0, 0), 1},
    };
    int32 Refusals = 0;
    for (const auto& Case : Cases)
    {
        Generator->topLeftCorner = Case.TopLeft;
        Generator->botRightCorner = Case.BotRight;
        EXPECT_EQ(Generator->CheckFieldSquare(), Case.Result) << *Case.BotRight.ToString();
        // Adds 1 for a refused case and 0 for a passed one, so the number of dialogs below shows
        // that a square field is accepted silently.
        Refusals += 1 - Case.Result;
    }
    ASSERT_EQ(Feedback.GetDialogs().Num(), Refusals);
    const FRecordedDialog& Dialog = Feedback.GetDialogs()[0];
    EXPECT_EQ(Dialog.Type, EAppMsgType::Ok);
    EXPECT_EQ(Dialog.Title.ToString(), TEXT("Tillora"));
    EXPECT_EQ(Dialog.Message.ToString(), TEXT("The inserted field ratio is not square! Please adjust it."));
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: The inserted field ratio is not square! Please adjust it.")), 1);
}

TEST_F(GenerationChecks, TheInstanceLimitAsksOnlyAboveTheConfiguredLimitAndGoesOnOnlyOnYes)
{
    // Written before NewGenerator, because the settings are taken from the file when the engine
    // boots.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\nmaxInstanceLimitLT=500\n");
    UGrassRendering* Generator = NewGenerator();
    // The limit itself is still allowed, and a negative count passes too; neither opens a dialog.
    EXPECT_EQ(Generator->CheckInstanceLimit(500), 1);
    EXPECT_EQ(Generator->CheckInstanceLimit(-3), 1);
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);

    // The answers are used up in this order by the three calls that follow. Cancel is among them
    // to show that anything but Yes stops the generation.
    Feedback.QueueAnswer(EAppReturnType::Yes);
    Feedback.QueueAnswer(EAppReturnType::No);
    Feedback.QueueAnswer(EAppReturnType::Cancel);
    EXPECT_EQ(Generator->CheckInstanceLimit(501), 1);
    EXPECT_EQ(Generator->CheckInstanceLimit(501), 0);
    EXPECT_EQ(Generator->CheckInstanceLimit(501), 0);
    // Nobody to ask: the engine's own answer to a Yes/No dialog is No.
    EXPECT_EQ(Generator->CheckInstanceLimit(501), 0);

    // The question names the configured limit of 500, not the 501 objects that were asked for.
    const FString Question = TEXT("Warning: Exceeding limit of 500 objects. This might lead to memory overflow, "
                                  "possibly causing Unreal to crash. Do you wish to proceed?");
    ASSERT_EQ(Feedback.GetDialogs().Num(), 4);
    EXPECT_EQ(Feedback.GetDialogs()[0].Type, EAppMsgType::YesNo);
    EXPECT_EQ(Feedback.GetDialogs()[0].Title.ToString(), TEXT("Tillora"));
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(), Question);
    EXPECT_EQ(Feedback.GetDialogs()[3].Answer, EAppReturnType::No);
    // The question is logged each time it is asked, whatever the answer.
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: ") + Question), 4);
}

TEST_F(GenerationChecks, TheMemoryBarrierStopsBelowTheMinimumAndNotAtIt)
{
    UGrassRendering* Generator = NewGenerator();
    // No config file is written here, so the minimum is the built-in 3000 and exactly that much
    // still passes.
    SetAvailableMegabytes(3000);
    EXPECT_EQ(Generator->CheckMemoryBarrier(), 1);
    // One byte less than 3000 MB is enough to stop.
    SetAvailableMegabytes(2999, (1 << 20) - 1);
    EXPECT_EQ(Generator->CheckMemoryBarrier(), 0);
    // A memory status that cannot be read counts as no memory at all.
    hooks::SetPhysicalMemoryOverride(std::nullopt);
    hooks::SetMemoryStatusExFails(true);
    EXPECT_EQ(Generator->CheckMemoryBarrier(), 0);

    const FString Message = TEXT("Available memory dropped under allowed capacity. Computation will be stopped.");
    // Two failures give two dialogs; the passing call at 3000 shows none.
    ASSERT_EQ(Feedback.GetDialogs().Num(), 2);
    EXPECT_EQ(Feedback.GetDialogs()[0].Type, EAppMsgType::Ok);
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(), Message);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: ") + Message), 2);
}

TEST_F(GenerationChecks, TheMemoryBarrierOffPassesWhateverTheMemory)
{
    // The minimum is far above what a machine would have, and the status query is made to fail as
    // well. Passing all the same shows that the switch alone decides.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\nmemoryBarrier=False\nminMemoryRemaining=100000000\n");
    UGrassRendering* Generator = NewGenerator();
    hooks::SetMemoryStatusExFails(true);
    EXPECT_EQ(Generator->CheckMemoryBarrier(), 1);
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);
}

TEST_F(GenerationChecks, MemoryQueriesGiveWholeMegabytesWithTheFallbackAndZeroOnFailure)
{
    UGrassRendering* Generator = NewGenerator();
    // The total is 12345 bytes over 16384 MB and the available memory one byte under 5000 MB.
    // Cutting down to whole megabytes gives 16384 and 4999, where rounding would give 5000.
    hooks::SetPhysicalMemoryOverride(hooks::PhysicalMemory{(uint64{16384} << 20) + 12345, (uint64{5000} << 20) - 1});
    MEMORYSTATUSEX Status;
    // Windows requires the size to be filled in before the call; without it GlobalMemoryStatusEx
    // fails.
    Status.dwLength = sizeof(Status);
    ASSERT_TRUE(GlobalMemoryStatusEx(&Status));
    // The override has no virtual memory figure, so the expected value is read from the system and
    // turned into megabytes by the shift.
    const int32 TotalVirtual = static_cast<int32>(Status.ullTotalVirtual >> 20);

    for (const bool bFallback : {false, true})
    {
        SCOPED_TRACE(bFallback);
        // In the second round the lookup of the status function fails, and the fallback has to
        // give the same figures.
        hooks::SetMemoryStatusExLookupFails(bFallback);
        EXPECT_EQ(Generator->GetTotalRamMB(), 16384);
        EXPECT_EQ(Generator->GetAvailableRamMB(), 4999);
        EXPECT_EQ(Generator->GetTotalRamAndVirtualMB(), 16384 + TotalVirtual);
        // Available virtual memory can change between two queries, so the sum is held between
        // bounds and not compared with an exact value.
        const int32 AvailableWithVirtual = Generator->GetAvailableRamAndVirtualMB();
        EXPECT_GT(AvailableWithVirtual, 4999);
        EXPECT_LE(AvailableWithVirtual, 4999 + TotalVirtual);
    }

    // The lookup works again and the status call itself now fails. All four queries then give 0
    // and not a stale or partial sum.
    hooks::SetMemoryStatusExLookupFails(false);
    hooks::SetMemoryStatusExFails(true);
    EXPECT_EQ(Generator->GetTotalRamMB(), 0);
    EXPECT_EQ(Generator->GetAvailableRamMB(), 0);
    EXPECT_EQ(Generator->GetAvailableRamAndVirtualMB(), 0);
    EXPECT_EQ(Generator->GetTotalRamAndVirtualMB(), 0);
}

TEST_F(GenerationChecks, DialogsLogTheirMessageAndCarryTheTitleAsTheirTitle)
{
    UGrassRendering* Generator = NewGenerator();
    // An empty message is still shown and still logged.
    Generator->ShowErrorDialog(TEXT("Tillora"), TEXT(""));
    // Braces in the title and a percent sign in the message must come through unchanged, which
    // they would not if either were used as a format string. No answer is queued, so the result is
    // No.
    EXPECT_EQ(Generator->ShowWarningDialog(TEXT("Other {0} title"), TEXT("100% sure?")), EAppReturnType::No);

    ASSERT_EQ(Feedback.GetDialogs().Num(), 2);
    EXPECT_EQ(Feedback.GetDialogs()[0].Type, EAppMsgType::Ok);
    EXPECT_EQ(Feedback.GetDialogs()[0].Title.ToString(), TEXT("Tillora"));
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(), TEXT(""));
    EXPECT_EQ(Feedback.GetDialogs()[1].Type, EAppMsgType::YesNo);
    EXPECT_EQ(Feedback.GetDialogs()[1].Title.ToString(), TEXT("Other {0} title"));
    // A translation of the title is found by its namespace and key.
    const struct
    {
        int32 Dialog;
        const TCHAR* Key;
    } Titles[] = {{0, TEXT("File_Error")}, {1, TEXT("File_Warning")}};
    for (const auto& Title : Titles)
    {
        // The title is built from the pattern {0} with the caller's text as its argument. The
        // pattern carries the namespace and key, so the key stays the same whatever title is
        // passed, and the two kinds of dialog differ by it.
        const FText Pattern = FTextInspector::GetFormatPattern(Feedback.GetDialogs()[Title.Dialog].Title);
        EXPECT_EQ(FTextInspector::GetNamespace(Pattern), TEXT("Tillora"));
        EXPECT_EQ(FTextInspector::GetKey(Pattern), Title.Key);
        EXPECT_EQ(FTextInspector::GetSourceString(Pattern), TEXT("{0}"));
    }
    // The line for the empty message consists of the category and severity alone.
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: ")), 1);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Warning: 100% sure?")), 1);
}
