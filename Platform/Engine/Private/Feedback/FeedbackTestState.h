// What the installed test hooks script and record, and the calls through which the layer reports to them.
#pragma once

#include "Misc/MessageDialog.h"
#include "Testing/FeedbackTesting.h"

#include <deque>
#include <optional>
#include <sstream>
#include <unordered_map>

struct FSlowTask;

namespace fenwold::feedback
{

struct FTestState
{
    double Now = 0.0;
    std::ostringstream ProgressOutput;
    bool bDrawProgress = true;
    bool bCancelRequested = false;
    int32 FramesUntilCancel = 0;
    std::deque<EAppReturnType::Type> Answers;
    FFeedbackTestHooks::FAnswerFunction AnswerFunction;
    TArray<FRecordedDialog> Dialogs;
    TArray<FRecordedSlowTask> SlowTasks;
    std::unordered_map<const FSlowTask*, int32> LiveTasks;
    FMessageDialog::EDefaultAnswer SavedDefaultAnswer = FMessageDialog::EDefaultAnswer::Engine;
    bool bSavedAskOnTerminal = false;
};

/** The installed hooks' state, or null. */
FTestState* TestState();

// Each of these does nothing without hooks.
void RecordTaskMade(const FSlowTask& Task, float AmountOfWork, int32 Depth);
void RecordDialogRequest(const FSlowTask& Task, float Delay, bool bShowCancelButton, bool bAllowInPIE);
void RecordDialogShown(const FSlowTask& Task);
void RecordFrame(const FSlowTask& Task, float ExpectedWork, const FText& Text);
void RecordTaskEnded(const FSlowTask& Task);
/** The scripted answer, if the hooks have one. */
std::optional<EAppReturnType::Type> ScriptedAnswer(EAppMsgType::Type Type, const FText& Message, const FText& Title);
void RecordDialog(EAppMsgType::Type Type, const FText& Message, const FText& Title, EAppReturnType::Type Answer);

} // namespace fenwold::feedback
