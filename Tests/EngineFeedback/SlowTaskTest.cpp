/*
 * Checks how slow tasks count work, nest, draw their progress and get cancelled. Tasks go onto the
 * scope stack of a feedback context, normally the global GWarn, and a nested task fills the
 * current frame of the one below it. FFeedbackTestHooks records each task, supplies a clock that
 * the tests advance, captures the drawn bar and scripts cancels; other tests raise a real SIGINT,
 * use a context of their own or draw on the real standard error. GWarn is shared, so tasks sit in
 * blocks wherever the test checks what remains after they end.
 */
#include "CoreMinimal.h"
#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "Misc/FeedbackContextAnsi.h"
#include "Misc/MessageDialog.h"
#include "InterruptFixture.h"
#include "Misc/ScopedSlowTask.h"
#include "TerminalFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedSlowTask;

namespace
{

// The namespace and key are the same for every source, so texts made here differ only in their
// source string. That is why ExpectText compares the source as well.
FText SpawningGrass(const TCHAR* Source)
{
    return FText::FromLocalized(TEXT("GrassSpawn"), TEXT("Spawning Grass"), Source);
}

void ExpectText(const FText& Text, const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source, const TCHAR* Shown)
{
    EXPECT_EQ(FTextInspector::GetNamespace(Text), FString(Namespace));
    EXPECT_EQ(FTextInspector::GetKey(Text), FString(Key));
    EXPECT_EQ(FTextInspector::GetSourceString(Text), FString(Source));
    EXPECT_EQ(Text.ToString(), FString(Shown));
}

long Redraws(const FString& Output)
{
    const std::string& Text = Output.ToStdString();
    return std::count(Text.begin(), Text.end(), '\r');
}

// Without a carriage return, rfind gives npos, and npos + 1 wraps to 0, so the whole text is
// returned.
std::string LastLine(const FString& Output)
{
    const std::string& Text = Output.ToStdString();
    return Text.substr(Text.rfind('\r') + 1);
}

TEST(SlowTask, RecordsItsDialogRequestAndFramesWithTheirTexts)
{
    FFeedbackTestHooks Hooks;
    {
        FScopedSlowTask Task(3.0f, SpawningGrass(TEXT("Spawning subSpaces of grass")));
        Task.MakeDialogDelayed(1.0f, true, true);
        for (int32 Index = 0; Index < 2; ++Index)
        {
            Task.EnterProgressFrame(1.0f, FText::Format(SpawningGrass(TEXT("Spawning {0} subSpace of grass")), Index));
        }
        Task.EnterProgressFrame(0.5f);
        // Only frames that have been left count as completed: 1 + 1 = 2. The 0.5 of the third
        // frame is still open.
        EXPECT_EQ(Task.CompletedWork, 2.0f);
        EXPECT_EQ(Task.CurrentFrameScope, 0.5f);
        EXPECT_EQ(Task.TotalAmountOfWork, 3.0f);
        // The third frame has no text of its own, so the message falls back to the task's default.
        ExpectText(Task.GetCurrentMessage(), TEXT("GrassSpawn"), TEXT("Spawning Grass"),
                   TEXT("Spawning subSpaces of grass"), TEXT("Spawning subSpaces of grass"));
    }

    ASSERT_EQ(Hooks.GetSlowTasks().Num(), 1);
    const FRecordedSlowTask& Task = Hooks.GetSlowTasks()[0];
    EXPECT_EQ(Task.AmountOfWork, 3.0f);
    ExpectText(Task.DefaultMessage, TEXT("GrassSpawn"), TEXT("Spawning Grass"), TEXT("Spawning subSpaces of grass"),
               TEXT("Spawning subSpaces of grass"));
    EXPECT_TRUE(Task.bEnabled);
    EXPECT_TRUE(Task.bDialogRequested);
    EXPECT_EQ(Task.DialogDelay, 1.0f);
    EXPECT_TRUE(Task.bShowCancelButton);
    EXPECT_TRUE(Task.bAllowInPIE);
    // The dialog was requested with a delay of one second, but the clock is never advanced here,
    // so it is not shown.
    EXPECT_FALSE(Task.bDialogShown);
    EXPECT_TRUE(Task.bEnded);
    ASSERT_EQ(Task.Frames.Num(), 3);
    EXPECT_EQ(Task.Frames[1].ExpectedWork, 1.0f);
    EXPECT_EQ(Task.Frames[1].Text.ToString(), FString(TEXT("Spawning 1 subSpace of grass")));
    EXPECT_EQ(Task.Frames[2].ExpectedWork, 0.5f);
    EXPECT_TRUE(Task.Frames[2].Text.IsEmpty());
    EXPECT_TRUE(GWarn->GetScopeStack().IsEmpty());
}

TEST(SlowTask, CountsWorkAsTheEngineDoes)
{
    FFeedbackTestHooks Hooks;
    {
        // No work of its own: one frame that nested tasks fill.
        FScopedSlowTask Empty(0.0f);
        EXPECT_EQ(Empty.TotalAmountOfWork, 1.0f);
        EXPECT_EQ(Empty.CurrentFrameScope, 1.0f);
        FScopedSlowTask Nested(4.0f);
        Nested.EnterProgressFrame();
        Nested.EnterProgressFrame();
        // Nested has completed 1 of its 4 units, which fills a quarter of Empty's single frame:
        // 0.25 of 1.
        EXPECT_EQ(GWarn->GetScopeStack().GetProgressFraction(0), 0.25f);
    }
    FLogCapture Log;
    FScopedSlowTask Task(2.0f);
    Task.EnterProgressFrame(1.5f);
    // Only 0.5 of the 2 units is left after the first frame, so this frame is cut to 0.5 and the
    // overflow is logged.
    Task.EnterProgressFrame(1.0f);
    EXPECT_EQ(Task.CompletedWork, 1.5f);
    EXPECT_EQ(Task.CurrentFrameScope, 0.5f);
    ASSERT_EQ(Log.GetEntries().Num(), 1);
    EXPECT_TRUE(Log.GetEntries()[0].Message.Contains(TEXT("Work overflow in slow task.")));
    // With nothing left, the next frame is cut to zero and the completed work stays at the total.
    Task.EnterProgressFrame(1.0f);
    EXPECT_EQ(Task.CompletedWork, 2.0f);
    EXPECT_EQ(Task.CurrentFrameScope, 0.0f);
}

TEST(SlowTask, NestedTaskFillsItsParentsCurrentFrame)
{
    FFeedbackTestHooks Hooks;
    const FSlowTaskStack& Stack = GWarn->GetScopeStack();
    FScopedSlowTask Outer(4.0f, FText::FromString(FString(TEXT("outer"))));
    Outer.MakeDialog();
    Outer.EnterProgressFrame(1.0f);
    Outer.EnterProgressFrame(2.0f);
    {
        FScopedSlowTask Inner(4.0f, FText::FromString(FString(TEXT("inner"))));
        Inner.MakeDialog();
        Inner.EnterProgressFrame(1.0f);
        Inner.EnterProgressFrame(1.0f, FText::FromString(FString(TEXT("inner frame"))));
        ASSERT_EQ(Stack.Num(), 2);
        // 1 done of 4, plus a quarter of the 2-unit frame.
        EXPECT_FLOAT_EQ(Stack.GetProgressFraction(0), 1.5f / 4.0f);
        EXPECT_FLOAT_EQ(Stack.GetProgressFraction(1), 0.25f);
        // Moves past the minimum time between redraws, so that the next frame is drawn.
        Hooks.AdvanceClock(0.5);
        Inner.EnterProgressFrame(1.0f);
        // Inner has done 2 of 4, half of Outer's 2-unit frame, so the bar shows (1 + 1) / 4 = 50%.
        // The message is Inner's default because its new frame has no text.
        EXPECT_EQ(LastLine(Hooks.GetProgressOutput()), "[##########          ]  50% inner");
    }
    EXPECT_EQ(Stack.Num(), 1);
    // The open 2-unit frame counts only once it is left, so without Inner the fraction drops from
    // 0.5 back to 1 / 4.
    EXPECT_FLOAT_EQ(Stack.GetProgressFraction(0), 0.25f);

    const TArray<FRecordedSlowTask>& Tasks = Hooks.GetSlowTasks();
    ASSERT_EQ(Tasks.Num(), 2);
    EXPECT_EQ(Tasks[0].Depth, 0);
    EXPECT_TRUE(Tasks[0].bDialogShown);
    EXPECT_EQ(Tasks[1].Depth, 1);
    EXPECT_TRUE(Tasks[1].bDialogRequested);
    EXPECT_FALSE(Tasks[1].bDialogShown) << "one dialog per context: the nested task reports into it";
}

TEST(SlowTask, EndingATaskEndsTheTasksStillNestedInIt)
{
    FFeedbackTestHooks Hooks;
    // Plain FSlowTask objects are used because scoped ones would always end in reverse order, and
    // this test has to end the outer one first.
    FSlowTask Outer(2.0f);
    Outer.Initialize();
    FSlowTask Inner(2.0f);
    Inner.Initialize();
    Outer.Destroy();
    EXPECT_TRUE(GWarn->GetScopeStack().IsEmpty());
    // Inner has already left the stack along with Outer, so its own end comes late and must find
    // nothing to remove.
    Inner.Destroy();
    // The third argument disables the task: it never enters the stack, and its dialog request
    // shows nothing.
    FSlowTask Disabled(2.0f, FText(), false);
    Disabled.Initialize();
    Disabled.MakeDialog();
    EXPECT_TRUE(GWarn->GetScopeStack().IsEmpty());
    EXPECT_FALSE(GWarn->IsSlowTaskShown());
}

TEST(SlowTask, DrawsNoBarBeforeItsDelayAndTheBarAfterIt)
{
    FFeedbackTestHooks Hooks;
    {
        FScopedSlowTask Task(4.0f, SpawningGrass(TEXT("Spawning instances of grass")));
        Task.MakeDialogDelayed(1.0f, true, true);
        Hooks.AdvanceClock(0.75);
        Task.EnterProgressFrame(1.0f, SpawningGrass(TEXT("Grass turfs are being generated.")));
        // Brings the clock to exactly 1.0 s. The delay has to be exceeded, not just reached, so
        // there is still no bar; it appears at 1.25 s.
        Hooks.AdvanceClock(0.25);
        Task.EnterProgressFrame(1.0f, SpawningGrass(TEXT("Grass turfs are being generated.")));
        EXPECT_FALSE(GWarn->IsSlowTaskShown());
        EXPECT_TRUE(Hooks.GetProgressOutput().IsEmpty());

        Hooks.AdvanceClock(0.25);
        Task.EnterProgressFrame(1.0f, SpawningGrass(TEXT("Grass turfs are being generated.")));
        EXPECT_TRUE(GWarn->IsSlowTaskShown());
        // Entering the third frame completes two of the four units, hence 50%.
        EXPECT_EQ(Hooks.GetProgressOutput().ToStdString(),
                  "\r[##########          ]  50% Grass turfs are being generated.");
    }
    EXPECT_FALSE(GWarn->IsSlowTaskShown());
    // Ending the task counts its open third frame as done, so the last line shows 3 of 4 and ends
    // with a line break.
    EXPECT_EQ(LastLine(Hooks.GetProgressOutput()), "[###############     ]  75% Grass turfs are being generated.\n");
    EXPECT_TRUE(Hooks.GetSlowTasks()[0].bDialogShown);
}

TEST(SlowTask, RedrawsAtMostTenTimesASecond)
{
    FFeedbackTestHooks Hooks;
    {
        FScopedSlowTask Task(200.0f, FText::FromString(FString(TEXT("work"))));
        Task.MakeDialog();
        for (int32 Frame = 0; Frame < 200; ++Frame)
        {
            // 1/128 is exact in binary, so the steps add up without rounding. The limit of 0.1 s
            // is first passed after 13 steps (0.1016 s), and 200 / 13 gives the 15 updates counted
            // below.
            Hooks.AdvanceClock(1.0 / 128.0);
            Task.EnterProgressFrame();
        }
    }
    // 1.5625 s: the first line, 15 updates, the last line.
    EXPECT_EQ(Redraws(Hooks.GetProgressOutput()), 17);
    EXPECT_EQ(LastLine(Hooks.GetProgressOutput()), "[####################] 100% work\n");

    Hooks.SetDrawProgress(false);
    {
        FScopedSlowTask Hidden(1.0f);
        Hidden.MakeDialog();
        Hidden.EnterProgressFrame();
    }
    // Still 17: the hidden task added no redraw.
    EXPECT_EQ(Redraws(Hooks.GetProgressOutput()), 17);
}

TEST(SlowTask, OtherOutputStartsOnALineOfItsOwn)
{
    FFeedbackTestHooks Hooks;
    FScopedSlowTask Task(2.0f, FText::FromString(FString(TEXT("work"))));
    Task.MakeDialog();
    // Ends the bar's line with a single "\n". The dialog that follows finds the line already
    // broken and adds no second one.
    GWarn->Log(TEXT("a log line"));
    FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(FString(TEXT("no break needed"))));
    // Lets the bar be redrawn, so a line is open again and the next dialog has to break it.
    Hooks.AdvanceClock(0.5);
    Task.EnterProgressFrame();
    FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(FString(TEXT("after a redraw"))));
    // Compared while the task is still alive, so the closing line of the bar is not part of it.
    EXPECT_EQ(Hooks.GetProgressOutput().ToStdString(),
              "\r[                    ]   0% work\n\r[                    ]   0% work\n");
}

TEST(SlowTask, CancelRequestedByTheHooksNowOrAfterFrames)
{
    {
        FFeedbackTestHooks Hooks;
        EXPECT_FALSE(GWarn->ReceivedUserCancel());
        Hooks.RequestCancel();
        EXPECT_TRUE(GWarn->ReceivedUserCancel());
    }
    // New hooks must start without the cancel that was requested through the previous ones.
    FFeedbackTestHooks Hooks;
    EXPECT_FALSE(GWarn->ReceivedUserCancel());
    Hooks.RequestCancelAfterFrames(3);
    FScopedSlowTask Task(5.0f);
    Task.MakeDialogDelayed(1.0f, true);
    std::vector<bool> Seen;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Task.EnterProgressFrame();
        Seen.push_back(GWarn->ReceivedUserCancel());
    }
    // The cancel arrives with the third frame and stays. The clock never moves, so it does not
    // depend on a visible dialog.
    EXPECT_EQ(Seen, (std::vector<bool>{false, false, true, true}));
}

// A cancel from the hooks belongs to the task running (or, asked for between tasks, to the next one) as a Ctrl-C
// does: it ends with the outermost task, and a disabled task, which is never on the stack, does not end it.
TEST(SlowTask, CancelFromTheHooksEndsWithTheOutermostTask)
{
    FFeedbackTestHooks Hooks;
    // Runs one task of two frames and polls for a cancel after each; bEnabled decides whether the
    // task goes on the stack.
    const auto PollTwice = [](bool bEnabled)
    {
        FScopedSlowTask Task(2.0f, FText(), bEnabled);
        Task.MakeDialogDelayed(1.0f, true);
        std::vector<bool> Seen;
        for (int32 Frame = 0; Frame < 2; ++Frame)
        {
            Task.EnterProgressFrame();
            Seen.push_back(GWarn->ReceivedUserCancel());
        }
        return Seen;
    };
    Hooks.RequestCancelAfterFrames(1);
    EXPECT_EQ(PollTwice(true), (std::vector<bool>{true, true}));
    EXPECT_FALSE(GWarn->ReceivedUserCancel());
    EXPECT_EQ(PollTwice(true), (std::vector<bool>{false, false}));

    // Requested between tasks, the cancel is seen by the disabled task without being used up, then
    // by the enabled one, whose end clears it for the last call.
    Hooks.RequestCancel();
    EXPECT_EQ(PollTwice(false), (std::vector<bool>{true, true}));
    EXPECT_EQ(PollTwice(true), (std::vector<bool>{true, true}));
    EXPECT_EQ(PollTwice(true), (std::vector<bool>{false, false}));
}

class SlowTaskInterrupt : public FInterruptTest
{
protected:
    // As a member it is built before SetUp installs the counting handler and destroyed after
    // TearDown removes it.
    FFeedbackTestHooks Hooks;
};

TEST_F(SlowTaskInterrupt, FirstCtrlCCancelsWhileTheDialogHasACancelButton)
{
    {
        FScopedSlowTask Task(10.0f);
        Task.MakeDialogDelayed(1.0f, true);
        Task.EnterProgressFrame();
        std::raise(SIGINT);
        EXPECT_EQ(EarlierHandlerCalls, 1) << "no dialog yet: Ctrl-C is the program's";
        // Passes the one-second delay, so the next frame opens the dialog, and only from then on
        // does Ctrl-C mean cancel. The earlier interrupt must not count as one.
        Hooks.AdvanceClock(1.5);
        Task.EnterProgressFrame();
        EXPECT_FALSE(GWarn->ReceivedUserCancel());
        std::raise(SIGINT);
        EXPECT_EQ(EarlierHandlerCalls, 1);
        EXPECT_TRUE(GWarn->ReceivedUserCancel());
        Task.EnterProgressFrame();
        EXPECT_TRUE(GWarn->ReceivedUserCancel());
    }
    EXPECT_FALSE(GWarn->ReceivedUserCancel()) << "the cancel ended with its task";
    // With the task gone the signal belongs to the earlier handler again, which brings its count
    // to 2.
    std::raise(SIGINT);
    EXPECT_EQ(EarlierHandlerCalls, 2);

    FScopedSlowTask Next(1.0f);
    Next.MakeDialog(true);
    EXPECT_FALSE(GWarn->ReceivedUserCancel());
}

// The cancel holds while any task of the stack runs, whoever opened the dialog, and ends with the outermost task:
// a task after it, with or without a dialog of its own, starts uncancelled.
TEST_F(SlowTaskInterrupt, ACancelHoldsUntilTheOutermostTaskEnds)
{
    {
        FScopedSlowTask Outer(3.0f);
        // Outer never asks for a dialog itself; the cancel it sees later comes through Inner's.
        Outer.EnterProgressFrame();
        {
            FScopedSlowTask Inner(1.0f);
            Inner.MakeDialog(true);
            std::raise(SIGINT);
        }
        EXPECT_TRUE(GWarn->ReceivedUserCancel()) << "the outer task is cancelled with its inner one";
        Outer.EnterProgressFrame();
        {
            FScopedSlowTask Again(1.0f);
            Again.MakeDialog(true);
            EXPECT_TRUE(GWarn->ReceivedUserCancel()) << "a dialog of the same outer task keeps the cancel";
        }
        EXPECT_TRUE(GWarn->ReceivedUserCancel());
    }
    EXPECT_FALSE(GWarn->ReceivedUserCancel());
    FScopedSlowTask Quiet(2.0f);
    Quiet.EnterProgressFrame();
    EXPECT_FALSE(GWarn->ReceivedUserCancel()) << "a task too quick for a dialog starts uncancelled";
    EXPECT_EQ(EarlierHandlerCalls, 0);
}

TEST_F(SlowTaskInterrupt, DialogWithoutACancelButtonLeavesCtrlCAlone)
{
    FScopedSlowTask Task(1.0f);
    Task.MakeDialog(false);
    std::raise(SIGINT);
    EXPECT_EQ(EarlierHandlerCalls, 1);
    EXPECT_FALSE(GWarn->ReceivedUserCancel());
}

/** A context that records how slow tasks drive it. */
class FRecordingContext final : public FFeedbackContext
{
public:
    bool bPlayingInEditor = false;
    std::vector<std::string> Calls;

    // Log lines are dropped so that Calls holds nothing but slow-task events.
    void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
    bool IsPlayingInEditor() const override { return bPlayingInEditor; }
    void StartSlowTask(const FText& Task, bool bShowCancelButton) override
    {
        // The base call keeps the context's own dialog state up to date, which IsSlowTaskShown
        // reports. ProgressReported below only records.
        FFeedbackContext::StartSlowTask(Task, bShowCancelButton);
        Calls.push_back("start " + Task.ToString().ToStdString() + (bShowCancelButton ? " with cancel" : ""));
    }
    void FinalizeSlowTask() override
    {
        Calls.push_back("finalize");
        FFeedbackContext::FinalizeSlowTask();
    }
    void ProgressReported(const float Fraction, FText Message) override
    {
        // The cast cuts to whole percents; the quarters used in the test are exact, so 0.75 gives
        // 75.
        Calls.push_back(std::to_string(static_cast<int>(Fraction * 100.0f)) + "% " + Message.ToString().ToStdString());
    }
};

TEST(SlowTask, ReportsToTheContextItIsGiven)
{
    FFeedbackTestHooks Hooks;
    FRecordingContext Context;
    {
        FScopedSlowTask Task(4.0f, FText::FromString(FString(TEXT("default"))), true, Context);
        Task.MakeDialog(true);
        Hooks.AdvanceClock(0.25);
        Task.EnterProgressFrame(1.0f, FText::FromString(FString(TEXT("first"))));
        Hooks.AdvanceClock(0.25);
        Task.EnterProgressFrame(2.0f);
    }
    // Opening the dialog reports 0% at once, and the first frame repeats 0% with its own text. The
    // second frame completes 1 of 4 and has no text, so the default returns; the end counts its 2
    // units as well, giving 75%.
    EXPECT_EQ(Context.Calls, (std::vector<std::string>{"start default with cancel", "0% default", "0% first",
                                                       "25% default", "75% default", "finalize"}));
    // The global context must stay untouched when a task is given another one.
    EXPECT_TRUE(GWarn->GetScopeStack().IsEmpty());
    EXPECT_FALSE(GWarn->IsSlowTaskShown());
}

TEST(SlowTask, PlayInTheEditorShowsOnlyDialogsThatAllowIt)
{
    FFeedbackTestHooks Hooks;
    FRecordingContext Context;
    Context.bPlayingInEditor = true;
    {
        FScopedSlowTask Task(1.0f, FText(), true, Context);
        Task.MakeDialog(true, false);
        EXPECT_FALSE(Context.IsSlowTaskShown());
        // The refused request does not use up the task's chance: a second one that allows play in
        // the editor still opens the dialog.
        Task.MakeDialog(true, true);
        EXPECT_TRUE(Context.IsSlowTaskShown());
    }
    EXPECT_FALSE(Context.IsSlowTaskShown());
}

TEST(FeedbackContextAnsi, DrawsOnStandardErrorWhenTheProgramAsks)
{
    FPipe Output;
    {
        FRedirectedDescriptor Err(STDERR_FILENO, Output.Write);
        // No hooks here, so this works on the program's real context. The cast is unchecked and
        // requires GWarn to be an FFeedbackContextAnsi.
        FFeedbackContextAnsi& Program = static_cast<FFeedbackContextAnsi&>(*GWarn);
        Program.SetDrawProgress(true);
        {
            FScopedSlowTask Task(2.0f, FText::FromString(FString(TEXT("drawn"))));
            Task.MakeDialog();
            Task.EnterProgressFrame();
        }
        // Prepares the hidden case and also leaves drawing off for the tests that follow.
        Program.SetDrawProgress(false);
        {
            FScopedSlowTask Task(2.0f, FText::FromString(FString(TEXT("hidden"))));
            Task.MakeDialog();
        }
    }
    // The real clock: a slow machine may redraw the first line once more.
    const std::string Drawn = Output.Drain();
    // A position of 0 means that the output begins with this line. The trailing "\r" shows that
    // the next redraw went over it without a line break.
    EXPECT_EQ(Drawn.find("\r[                    ]   0% drawn\r"), 0u);
    EXPECT_TRUE(Drawn.ends_with("\r[##########          ]  50% drawn\n")) << Drawn;
    EXPECT_EQ(Drawn.find("hidden"), std::string::npos);
}

} // namespace
