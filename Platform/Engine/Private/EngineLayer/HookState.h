// What the test hooks (the EngineTesting library) script and record, and the calls through which the layer reports
// to them. The state lives in the layer, so that the program carries no hook.
#pragma once

#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/HeadMountedDisplayTesting.h"
#include "Misc/MessageDialog.h"

#include <deque>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

struct FSlowTask;

namespace fenwold::engine
{

struct FFeedbackHookState
{
    double Now = 0.0;
    std::ostringstream ProgressOutput;
    bool bDrawProgress = true;
    bool bCancelRequested = false;
    int32 FramesUntilCancel = 0;
    std::deque<EAppReturnType::Type> Answers;
    testing::FFeedbackTestHooks::FAnswerFunction AnswerFunction;
    TArray<testing::FRecordedDialog> Dialogs;
    TArray<testing::FRecordedSlowTask> SlowTasks;
    std::unordered_map<const FSlowTask*, int32> LiveTasks;
    FMessageDialog::EDefaultAnswer SavedDefaultAnswer = FMessageDialog::EDefaultAnswer::Engine;
    bool bSavedAskOnTerminal = false;
};

/** The installed feedback hooks' state, or null. */
FFeedbackHookState* FeedbackHooks();
/** Installs State (null: none). */
void InstallFeedbackHooks(FFeedbackHookState* State);

/** Every ResetOrientationAndPosition call since the hooks last cleared them, in order. */
std::vector<testing::FHmdReset>& RecordedHmdResets();

// Each of these does nothing without hooks.
void RecordTaskMade(const FSlowTask& Task, float AmountOfWork, int32 Depth);
void RecordDialogRequest(const FSlowTask& Task, float Delay, bool bShowCancelButton, bool bAllowInPIE);
void RecordDialogShown(const FSlowTask& Task);
void RecordFrame(const FSlowTask& Task, float ExpectedWork, const FText& Text);
void RecordTaskEnded(const FSlowTask& Task);
/** The scripted answer, if the hooks have one. */
std::optional<EAppReturnType::Type> ScriptedAnswer(EAppMsgType::Type Type, const FText& Message, const FText& Title);
void RecordDialog(EAppMsgType::Type Type, const FText& Message, const FText& Title, EAppReturnType::Type Answer);

} // namespace fenwold::engine
