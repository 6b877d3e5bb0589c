// The engine layer's feedback test hooks, in a library that only tests and benchmarks link.
#include "EngineLayer/FeedbackTesting.h"

#include "EngineLayer/HookState.h"
#include "Feedback/FeedbackClock.h"
#include "Feedback/ProgramFeedback.h"
#include "Misc/FeedbackContextAnsi.h"

namespace fenwold::engine::testing
{
FFeedbackTestHooks::FFeedbackTestHooks() : State(std::make_unique<FFeedbackHookState>())
{
    // Only one set of hooks may exist at a time, because the layer keeps a single installed
    // pointer.
    checkf(FeedbackHooks() == nullptr, TEXT("Feedback test hooks are installed already"));
    // The dialog settings are global, so they are saved here for the destructor to put back.
    State->SavedDefaultAnswer = FMessageDialog::GetDefaultAnswer();
    State->bSavedAskOnTerminal = FMessageDialog::GetAskOnTerminal();
    InstallFeedbackHooks(State.get());
    // The clock reads Now through this pointer, so AdvanceClock takes effect without another call.
    SetTestClock(&State->Now);
}

// Undoes the constructor while State is still alive, so neither the clock nor the layer keeps a
// pointer into freed memory. A cancel left on the shared context is cleared as well, so it does
// not reach the next test.
FFeedbackTestHooks::~FFeedbackTestHooks()
{
    FFeedbackContextAnsi& Program = ProgramFeedbackContext();
    checkf(!Program.IsSlowTaskShown(), TEXT("A slow task dialog outlives the feedback test hooks"));
    Program.bUserCancelled = false;
    SetTestClock(nullptr);
    FMessageDialog::SetDefaultAnswer(State->SavedDefaultAnswer);
    FMessageDialog::SetAskOnTerminal(State->bSavedAskOnTerminal);
    InstallFeedbackHooks(nullptr);
}

void FFeedbackTestHooks::QueueAnswer(EAppReturnType::Type Answer)
{
    // ScriptedAnswer takes these in the order queued and turns to the answer function only once
    // the queue is empty.
    State->Answers.push_back(Answer);
}

void FFeedbackTestHooks::SetAnswerFunction(FAnswerFunction Function)
{
    State->AnswerFunction = std::move(Function);
}

const TArray<FRecordedDialog>& FFeedbackTestHooks::GetDialogs() const
{
    return State->Dialogs;
}

void FFeedbackTestHooks::RequestCancel()
{
    State->bCancelRequested = true;
}

void FFeedbackTestHooks::RequestCancelAfterFrames(int32 FrameCount)
{
    checkf(FrameCount > 0, TEXT("A cancel after %d frames"), FrameCount);
    // RecordFrame counts this down, so 1 cancels at the next frame reported.
    State->FramesUntilCancel = FrameCount;
}

const TArray<FRecordedSlowTask>& FFeedbackTestHooks::GetSlowTasks() const
{
    return State->SlowTasks;
}

void FFeedbackTestHooks::AdvanceClock(double Seconds)
{
    State->Now += Seconds;
}

void FFeedbackTestHooks::SetDrawProgress(bool bDraw)
{
    State->bDrawProgress = bDraw;
}

FString FFeedbackTestHooks::GetProgressOutput() const
{
    return FString(State->ProgressOutput.str());
}
} // namespace fenwold::engine::testing
