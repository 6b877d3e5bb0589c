/*
 * Replaces the clock, the user's answers and the cancel signal during a test, and records the slow
 * tasks and dialogs that occur. Constructing FFeedbackTestHooks publishes its state through
 * Installed; the Record functions and ScriptedAnswer work on that state and do nothing without it.
 * The constructor saves the dialog settings, and the destructor puts them back before the state is
 * freed. A task's record is found by the task's address while it lives and stays in SlowTasks
 * after it ends.
 */
#include "Testing/FeedbackTesting.h"

#include "Feedback/FeedbackClock.h"
#include "Feedback/FeedbackTestState.h"
#include "Feedback/ProgramFeedback.h"
#include "Misc/FeedbackContextAnsi.h"
#include "Misc/SlowTask.h"

namespace fenwold::feedback
{
namespace
{
// Not owning: the state belongs to the FFeedbackTestHooks object, whose destructor resets this to
// null.
FTestState* Installed = nullptr;

FRecordedSlowTask* RecordOf(const FSlowTask& Task)
{
    if (Installed == nullptr)
    {
        return nullptr;
    }
    const auto Found = Installed->LiveTasks.find(&Task);
    // LiveTasks holds indices because adding to SlowTasks may move its elements. For the same
    // reason the returned pointer must not be kept across another RecordTaskMade.
    return Found != Installed->LiveTasks.end() ? &Installed->SlowTasks[Found->second] : nullptr;
}
} // namespace

FTestState* TestState()
{
    return Installed;
}

void RecordTaskMade(const FSlowTask& Task, float AmountOfWork, int32 Depth)
{
    if (Installed == nullptr)
    {
        return;
    }
    FRecordedSlowTask Record;
    Record.AmountOfWork = AmountOfWork;
    Record.DefaultMessage = Task.DefaultMessage;
    Record.bEnabled = Task.bEnabled;
    Record.Depth = Depth;
    Installed->LiveTasks[&Task] = Installed->SlowTasks.Add(std::move(Record));
}

void RecordDialogRequest(const FSlowTask& Task, float Delay, bool bShowCancelButton, bool bAllowInPIE)
{
    if (FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bDialogRequested = true;
        Record->DialogDelay = Delay;
        Record->bShowCancelButton = bShowCancelButton;
        Record->bAllowInPIE = bAllowInPIE;
    }
}

void RecordDialogShown(const FSlowTask& Task)
{
    if (FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bDialogShown = true;
    }
}

void RecordFrame(const FSlowTask& Task, float ExpectedWork, const FText& Text)
{
    if (FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->Frames.Add(FRecordedProgressFrame{ExpectedWork, Text});
    }
    // Frames of all tasks count together, and zero means no countdown. With a count of 2, the
    // first frame leaves 1 and the second reaches 0 and requests the cancel.
    if (Installed != nullptr && Installed->FramesUntilCancel > 0 && --Installed->FramesUntilCancel == 0)
    {
        Installed->bCancelRequested = true;
    }
}

void RecordTaskEnded(const FSlowTask& Task)
{
    if (FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bEnded = true;
        // A later task may be created at the same address, so the entry must go now; otherwise its
        // calls could reach the old record.
        Installed->LiveTasks.erase(&Task);
    }
}

std::optional<EAppReturnType::Type> ScriptedAnswer(EAppMsgType::Type Type, const FText& Message, const FText& Title)
{
    if (Installed == nullptr)
    {
        return std::nullopt;
    }
    // Queued answers are used up in order before the function is asked. If neither gives one, the
    // caller falls back to its default.
    if (!Installed->Answers.empty())
    {
        const EAppReturnType::Type Answer = Installed->Answers.front();
        Installed->Answers.pop_front();
        return Answer;
    }
    if (Installed->AnswerFunction)
    {
        return Installed->AnswerFunction(Type, Message, Title);
    }
    return std::nullopt;
}

void RecordDialog(EAppMsgType::Type Type, const FText& Message, const FText& Title, EAppReturnType::Type Answer)
{
    if (Installed != nullptr)
    {
        Installed->Dialogs.Add(FRecordedDialog{Type, Message, Title, Answer});
    }
}

} // namespace fenwold::feedback

using fenwold::feedback::FTestState;

FFeedbackTestHooks::FFeedbackTestHooks() : State(std::make_unique<FTestState>())
{
    // Installed can hold one state at a time, so hooks must not be nested.
    checkf(fenwold::feedback::Installed == nullptr, TEXT("Feedback test hooks are installed already"));
    State->SavedDefaultAnswer = FMessageDialog::GetDefaultAnswer();
    State->bSavedAskOnTerminal = FMessageDialog::GetAskOnTerminal();
    fenwold::feedback::Installed = State.get();
    // The clock reads State->Now through this pointer, so AdvanceClock takes effect at once, and
    // the destructor must withdraw the pointer before the state is freed.
    fenwold::feedback::SetTestClock(&State->Now);
}

FFeedbackTestHooks::~FFeedbackTestHooks()
{
    FFeedbackContextAnsi& Program = fenwold::feedback::ProgramFeedbackContext();
    // An open dialog's bar writes to the state's ProgressOutput, which is about to be destroyed.
    checkf(!Program.IsSlowTaskShown(), TEXT("A slow task dialog outlives the feedback test hooks"));
    // Keeps a cancel given during this test from reaching the next one.
    Program.bUserCancelled = false;
    fenwold::feedback::SetTestClock(nullptr);
    FMessageDialog::SetDefaultAnswer(State->SavedDefaultAnswer);
    FMessageDialog::SetAskOnTerminal(State->bSavedAskOnTerminal);
    fenwold::feedback::Installed = nullptr;
}

void FFeedbackTestHooks::QueueAnswer(EAppReturnType::Type Answer)
{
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
    // Zero would mean no countdown in RecordFrame, so it is refused here.
    checkf(FrameCount > 0, TEXT("A cancel after %d frames"), FrameCount);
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
