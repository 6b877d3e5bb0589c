/*
 * Keeps the shown flag of the slow task dialog and limits how often progress is redrawn. A request
 * that passes the time check goes on to UpdateUI, which reports the outermost task's fraction with
 * the innermost message to ProgressReported, empty here.
 */
#include "Misc/FeedbackContext.h"

#include "Feedback/FeedbackClock.h"
#include "Misc/SlowTask.h"

namespace
{
constexpr double MinSecondsBetweenUpdates = 0.1;

const FText& InnermostMessage(const FSlowTaskStack& Stack)
{
    // Needs a non-empty stack: the loop stops above index 0, whose message is returned even when
    // empty.
    for (int32 Index = Stack.Num() - 1; Index > 0; --Index)
    {
        const FText& Message = Stack[Index]->GetCurrentMessage();
        if (!Message.IsEmpty())
        {
            return Message;
        }
    }
    return Stack[0]->GetCurrentMessage();
}
} // namespace

void FFeedbackContext::StartSlowTask(const FText&, bool)
{
    bSlowTaskShown = true;
}

void FFeedbackContext::FinalizeSlowTask()
{
    bSlowTaskShown = false;
}

void FFeedbackContext::ProgressReported(const float, FText) {}

void FFeedbackContext::RequestUpdateUI(bool bForceUpdate)
{
    const double Now = fenwold::engine::Seconds();
    // A request inside the interval is dropped, not postponed, so an update that must appear has
    // to be forced. The first one passes because bUpdatedUI is still false.
    if (!bForceUpdate && bUpdatedUI && Now - LastUIUpdateSeconds < MinSecondsBetweenUpdates)
    {
        return;
    }
    LastUIUpdateSeconds = Now;
    bUpdatedUI = true;
    UpdateUI();
}

void FFeedbackContext::UpdateUI()
{
    if (!ScopeStack.IsEmpty())
    {
        ProgressReported(ScopeStack.GetProgressFraction(0), InnermostMessage(ScopeStack));
    }
}
