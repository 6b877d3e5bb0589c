// Engine layer, for tests (the EngineTesting library): scripted dialog answers and cancel requests, records of
// dialogs and slow tasks, a test clock and the progress bar's output.
// [x] dialogs: answers from a queue, then from a function, then the default answer; never asks the terminal;
//     every dialog recorded with its answer
// [x] slow tasks: every task with its amount, default message, dialog request (delay, cancel button, allow in
//     play), whether its dialog opened, its frames (work and text)
// [x] cancel: now, or once a number of frames have been entered; seen by GWarn->ReceivedUserCancel() until GWarn's
//     outermost slow task ends (the one running, else the next one)
// [x] a clock that stands still until advanced; bars drawn into a string (or not at all)
// [ ] several hooks at once, other threads
#pragma once

#include "Containers/Array.h"
#include "GenericPlatform/GenericPlatformMisc.h"
#include "Internationalization/Text.h"

#include <functional>
#include <memory>

namespace fenwold::engine
{
struct FFeedbackHookState;
}

namespace fenwold::engine::testing
{
struct FRecordedDialog
{
    EAppMsgType::Type Type;
    FText Message;
    /** The title shown: the one given, else the default "Message". */
    FText Title;
    EAppReturnType::Type Answer;
};

struct FRecordedProgressFrame
{
    float ExpectedWork;
    FText Text;
};

struct FRecordedSlowTask
{
    /** As given to the constructor. */
    float AmountOfWork = 0.0f;
    FText DefaultMessage;
    bool bEnabled = false;
    /** How many tasks were on its context's stack when it was made. */
    int32 Depth = 0;
    /** Set by MakeDialogDelayed or MakeDialog (whose delay is 0). */
    bool bDialogRequested = false;
    float DialogDelay = 0.0f;
    bool bShowCancelButton = false;
    bool bAllowInPIE = false;
    bool bDialogShown = false;
    bool bEnded = false;
    TArray<FRecordedProgressFrame> Frames;
};

class FFeedbackTestHooks
{
public:
    using FAnswerFunction =
        std::function<EAppReturnType::Type(EAppMsgType::Type Type, const FText& Message, const FText& Title)>;

    /** Installs the hooks, one at a time: the clock at 0 s, bars drawn into GetProgressOutput, dialogs unasked. */
    FFeedbackTestHooks();
    /** Restores the clock, the drawing, the dialog settings and GWarn's cancel state. No dialog may be up. */
    ~FFeedbackTestHooks();
    FFeedbackTestHooks(const FFeedbackTestHooks&) = delete;
    FFeedbackTestHooks& operator=(const FFeedbackTestHooks&) = delete;

    /** The next dialog answers this (queued answers go first, in order). */
    void QueueAnswer(EAppReturnType::Type Answer);
    /** Answers the dialogs that find the queue empty. */
    void SetAnswerFunction(FAnswerFunction Function);
    const TArray<FRecordedDialog>& GetDialogs() const;

    /** GWarn->ReceivedUserCancel() is true from now on, until GWarn's outermost slow task ends (the one running,
     *  else the next one to begin). */
    void RequestCancel();
    /** ... from the FrameCount-th progress frame entered from now on (any task, any context). */
    void RequestCancelAfterFrames(int32 FrameCount);
    const TArray<FRecordedSlowTask>& GetSlowTasks() const;

    void AdvanceClock(double Seconds);
    /** Whether bars are drawn at all (on by default). */
    void SetDrawProgress(bool bDraw);
    /** Everything the bars drew. */
    FString GetProgressOutput() const;

private:
    std::unique_ptr<FFeedbackHookState> State;
};
} // namespace fenwold::engine::testing
