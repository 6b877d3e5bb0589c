/*
 * Tracks the progress of a nested unit of work and opens its dialog. Initialize puts an enabled
 * task on the context's stack, EnterProgressFrame moves it forward, and Destroy closes its dialog
 * and takes it off again. Work announced for a frame counts as done only when the next frame
 * begins or the dialog closes; until then it is the share that nested tasks fill. Each step is
 * also reported to the test hooks.
 */
#include "Misc/SlowTask.h"

#include "EngineLayer/HookState.h"
#include "Feedback/FeedbackClock.h"
#include "Math/UnrealMathUtility.h"

FSlowTask::FSlowTask(float InAmountOfWork, const FText& InDefaultMessage, bool bInEnabled, FFeedbackContext& InContext)
    : DefaultMessage(InDefaultMessage), TotalAmountOfWork(InAmountOfWork), StartTime(fenwold::engine::Seconds()),
      bEnabled(bInEnabled), Context(InContext)
{
    // Without work of its own the task is one frame, so that nested tasks still show progress.
    if (TotalAmountOfWork == 0.0f)
    {
        TotalAmountOfWork = CurrentFrameScope = 1.0f;
    }
    // Records the amount as passed in, not the 1 that replaces zero. The depth is the number of
    // tasks already on the stack.
    fenwold::engine::RecordTaskMade(*this, InAmountOfWork, Context.GetScopeStack().Num());
}

FSlowTask::~FSlowTask()
{
    // Must come first, while the test record can still be found by this task's address.
    Destroy();
    fenwold::engine::RecordTaskEnded(*this);
}

void FSlowTask::Initialize()
{
    if (bEnabled && !bOnStack)
    {
        Context.GetScopeStack().Push(this);
        bOnStack = true;
    }
}

void FSlowTask::Destroy()
{
    if (bCreatedDialog)
    {
        // The frame in progress is done: the dialog closes on the task's final progress.
        CompletedWork += CurrentFrameScope;
        CurrentFrameScope = 0.0f;
        // Forced, since the time limit could otherwise swallow this last update, and sent before
        // FinalizeSlowTask takes the display down.
        Context.RequestUpdateUI(true);
        Context.FinalizeSlowTask();
        bCreatedDialog = false;
    }
    if (!bOnStack)
    {
        return;
    }
    bOnStack = false;
    FSlowTaskStack& Stack = Context.GetScopeStack();
    for (int32 Index = Stack.Num() - 1; Index >= 0; --Index)
    {
        if (Stack[Index] == this)
        {
            // Removes this task together with anything still stacked above it.
            Stack.RemoveAt(Index, Stack.Num() - Index);
            break;
        }
    }
    if (Stack.IsEmpty())
    {
        Context.OutermostSlowTaskEnded();
    }
    else
    {
        Context.RequestUpdateUI();
    }
}

void FSlowTask::MakeDialogDelayed(float Threshold, bool bShowCancelButton, bool bAllowInPIE)
{
    OpenDialogThreshold = Threshold;
    bDelayedDialogShowCancelButton = bShowCancelButton;
    bDelayedDialogAllowInPIE = bAllowInPIE;
    fenwold::engine::RecordDialogRequest(*this, Threshold, bShowCancelButton, bAllowInPIE);
}

void FSlowTask::MakeDialog(bool bShowCancelButton, bool bAllowInPIE)
{
    fenwold::engine::RecordDialogRequest(*this, 0.0f, bShowCancelButton, bAllowInPIE);
    OpenDialog(bShowCancelButton, bAllowInPIE);
}

void FSlowTask::EnterProgressFrame(float ExpectedWorkThisFrame, FText Text)
{
    FrameMessage = std::move(Text);
    // The previous frame is now finished. With a total of 10, frames of 3 and then 4 leave
    // CompletedWork at 3 and CurrentFrameScope at 4 after the second call.
    CompletedWork += CurrentFrameScope;
    const float WorkRemaining = TotalAmountOfWork - CompletedWork;
    // A little slack: many small frames add up rounding errors.
    ensureMsgf(ExpectedWorkThisFrame <= 1.01f * TotalAmountOfWork - CompletedWork,
               TEXT("Work overflow in slow task. Please revise call-site to account for entire progress range."));
    // Keeps the progress from passing the total: with 8 of 10 done, a frame of 5 gets a scope of
    // 2.
    CurrentFrameScope = FMath::Min(WorkRemaining, ExpectedWorkThisFrame);
    fenwold::engine::RecordFrame(*this, ExpectedWorkThisFrame, FrameMessage);

    // The delay runs from construction but is checked only here, so a task that enters no frames
    // never opens its delayed dialog.
    if (!bCreatedDialog && OpenDialogThreshold &&
        fenwold::engine::Seconds() - StartTime > static_cast<double>(*OpenDialogThreshold))
    {
        OpenDialog(bDelayedDialogShowCancelButton, bDelayedDialogAllowInPIE);
        if (bCreatedDialog)
        {
            // OpenDialog has already forced an update.
            return;
        }
    }
    if (bEnabled)
    {
        Context.RequestUpdateUI();
    }
}

const FText& FSlowTask::GetCurrentMessage() const
{
    return FrameMessage.IsEmpty() ? DefaultMessage : FrameMessage;
}

void FSlowTask::OpenDialog(bool bShowCancelButton, bool bAllowInPIE)
{
    const bool bDisabledByPIE = Context.IsPlayingInEditor() && !bAllowInPIE;
    // A context shows one dialog at a time, so a task nested in one with a dialog reports through
    // that dialog instead.
    if (!bOnStack || bDisabledByPIE || bCreatedDialog || Context.IsSlowTaskShown())
    {
        return;
    }
    Context.StartSlowTask(GetCurrentMessage(), bShowCancelButton);
    // Asks the context whether the dialog really opened, because only a task with this flag set
    // finalizes it in Destroy.
    bCreatedDialog = Context.IsSlowTaskShown();
    if (bCreatedDialog)
    {
        fenwold::engine::RecordDialogShown(*this);
        Context.RequestUpdateUI(true);
    }
}
