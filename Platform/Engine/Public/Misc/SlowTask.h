// Engine layer: slow tasks, units of work that report progress to a feedback context.
// [x] FSlowTask: amount of work (0 means one unit), default and frame messages, EnterProgressFrame (a frame that
//     overflows the work left is cut to it, with an ensure), MakeDialog, MakeDialogDelayed (the dialog opens at
//     the first frame after the delay), nesting on the context's stack, Initialize / Destroy (the outermost
//     task's end reported to the context)
// [ ] ShouldCancel, the frame estimate of the time left, tasks on other threads
#pragma once

#include "Internationalization/Text.h"
#include "Misc/FeedbackContext.h"

#include <optional>

struct FSlowTask
{
    FText DefaultMessage;
    FText FrameMessage;
    float TotalAmountOfWork;
    float CompletedWork = 0.0f;
    float CurrentFrameScope = 0.0f;
    /** Seconds after the start at which a delayed dialog opens. */
    std::optional<float> OpenDialogThreshold;
    double StartTime;
    bool bDelayedDialogShowCancelButton = false;
    bool bDelayedDialogAllowInPIE = false;
    bool bEnabled;
    bool bCreatedDialog = false;
    FFeedbackContext& Context;

    FSlowTask(float InAmountOfWork, const FText& InDefaultMessage = FText(), bool bInEnabled = true,
              FFeedbackContext& InContext = *GWarn);
    /** Ends the task if it has not ended yet. */
    ~FSlowTask();
    FSlowTask(const FSlowTask&) = delete;
    FSlowTask& operator=(const FSlowTask&) = delete;

    /** Puts the task on its context's stack (an enabled task only). */
    void Initialize();
    /** Takes the task, and any task still nested in it, off the stack and closes the dialog it opened. */
    void Destroy();

    /** Opens the dialog at the first frame entered more than Threshold seconds after the task began. */
    void MakeDialogDelayed(float Threshold, bool bShowCancelButton = false, bool bAllowInPIE = false);
    /** Opens the dialog now, unless the task is disabled or not begun, the context shows one already, or play in
     *  the editor forbids it. */
    void MakeDialog(bool bShowCancelButton = false, bool bAllowInPIE = false);
    /** Completes the current frame and starts one of ExpectedWorkThisFrame units with Text as its message. */
    void EnterProgressFrame(float ExpectedWorkThisFrame = 1.f, FText Text = FText());
    /** The frame's message, or the default message when the frame has none. */
    const FText& GetCurrentMessage() const;

private:
    void OpenDialog(bool bShowCancelButton, bool bAllowInPIE);

    bool bOnStack = false;
};
