// What the test hooks (the EngineTesting library) install and read, kept in the layer that reports to them.
#include "EngineLayer/HookState.h"

#include "Misc/SlowTask.h"

namespace fenwold::engine
{
namespace
{
// Not owned: whoever installs the state must uninstall it before destroying it.
FFeedbackHookState* Installed = nullptr;

// Looks the task up by address and returns its record, or null without hooks or for a task made
// before they were installed. The pointer leads into SlowTasks, so use it before another record is
// added.
testing::FRecordedSlowTask* RecordOf(const FSlowTask& Task)
{
    if (Installed == nullptr)
    {
        return nullptr;
    }
    const auto Found = Installed->LiveTasks.find(&Task);
    return Found != Installed->LiveTasks.end() ? &Installed->SlowTasks[Found->second] : nullptr;
}
} // namespace

FFeedbackHookState* FeedbackHooks()
{
    return Installed;
}

void InstallFeedbackHooks(FFeedbackHookState* State)
{
    Installed = State;
}

std::vector<testing::FHmdReset>& RecordedHmdResets()
{
    // Kept apart from the feedback state, so resets are recorded even with no feedback hooks
    // installed.
    static std::vector<testing::FHmdReset> Recorded;
    return Recorded;
}

void RecordTaskMade(const FSlowTask& Task, float AmountOfWork, int32 Depth)
{
    if (Installed == nullptr)
    {
        return;
    }
    testing::FRecordedSlowTask Record;
    Record.AmountOfWork = AmountOfWork;
    Record.DefaultMessage = Task.DefaultMessage;
    Record.bEnabled = Task.bEnabled;
    Record.Depth = Depth;
    // The map holds the record's index rather than its address, which would go stale when
    // SlowTasks grows.
    Installed->LiveTasks[&Task] = Installed->SlowTasks.Add(std::move(Record));
}

void RecordDialogRequest(const FSlowTask& Task, float Delay, bool bShowCancelButton, bool bAllowInPIE)
{
    if (testing::FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bDialogRequested = true;
        Record->DialogDelay = Delay;
        Record->bShowCancelButton = bShowCancelButton;
        Record->bAllowInPIE = bAllowInPIE;
    }
}

void RecordDialogShown(const FSlowTask& Task)
{
    if (testing::FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bDialogShown = true;
    }
}

void RecordFrame(const FSlowTask& Task, float ExpectedWork, const FText& Text)
{
    if (testing::FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->Frames.Add(testing::FRecordedProgressFrame{ExpectedWork, Text});
    }
    // Counts frames across tasks, including those without a record. A count of 2 drops to 1 on the
    // first frame and to 0 on the second, which requests the cancel; 0 then means no countdown, so
    // it fires once.
    if (Installed != nullptr && Installed->FramesUntilCancel > 0 && --Installed->FramesUntilCancel == 0)
    {
        Installed->bCancelRequested = true;
    }
}

void RecordTaskEnded(const FSlowTask& Task)
{
    if (testing::FRecordedSlowTask* Record = RecordOf(Task))
    {
        Record->bEnded = true;
        // The record stays in SlowTasks for the test to read. Only the address is forgotten, since
        // a later task may be made at the same one.
        Installed->LiveTasks.erase(&Task);
    }
}

std::optional<EAppReturnType::Type> ScriptedAnswer(EAppMsgType::Type Type, const FText& Message, const FText& Title)
{
    if (Installed == nullptr)
    {
        return std::nullopt;
    }
    // Queued answers come before the function, and each is used once. With neither, the empty
    // result tells the caller that nothing was scripted.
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
        Installed->Dialogs.Add(testing::FRecordedDialog{Type, Message, Title, Answer});
    }
}

} // namespace fenwold::engine
