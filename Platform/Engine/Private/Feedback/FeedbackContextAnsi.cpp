/*
 * Draws slow task progress as a bar on the terminal and sends log messages on to GLog. Starting a
 * task creates the bar and, if cancelling is offered, a cancel watch; finalizing it destroys both.
 * A cancel is latched in bUserCancelled, so it outlives the watch until the outermost task ends.
 * While test hooks are installed, their state supplies the output stream, the drawing switch and a
 * scripted cancel.
 */
#include "Misc/FeedbackContextAnsi.h"

#include "EngineLayer/CancelSignal.h"
#include "EngineLayer/HookState.h"
#include "EngineLayer/ProgressBar.h"
#include "Feedback/FeedbackClock.h"
#include "Feedback/ProgramFeedback.h"
#include "Internationalization/Text.h"
#include "Misc/OutputDeviceRedirector.h"

#include <chrono>
#include <iostream>

namespace
{
// Constant initialization makes the context and the GWarn pointer to it usable from the static
// initializers of other files.
constinit FFeedbackContextAnsi ProgramContext;

// Gives the bar the same clock as the slow tasks, so a test clock drives its redraws too.
std::chrono::steady_clock::time_point ClockNow()
{
    const std::chrono::duration<double> Since(fenwold::engine::Seconds());
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(Since));
}
} // namespace

FFeedbackContext* GWarn = &ProgramContext;

FFeedbackContextAnsi& fenwold::engine::ProgramFeedbackContext()
{
    return ProgramContext;
}

FFeedbackContextAnsi::~FFeedbackContextAnsi() = default;

void FFeedbackContextAnsi::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    // Without this the message would continue on the line the bar was drawn on.
    BreakProgressLine();
    GLog->Serialize(Message, Verbosity, Category);
}

bool FFeedbackContextAnsi::ReceivedUserCancel()
{
    // Remembered here because the watch is gone once the dialog closes.
    if (Watch && fenwold::engine::CancelWatch::Requested())
    {
        bUserCancelled = true;
    }
    const fenwold::engine::FFeedbackHookState* Test = fenwold::engine::FeedbackHooks();
    return bUserCancelled || (Test != nullptr && Test->bCancelRequested);
}

void FFeedbackContextAnsi::StartSlowTask(const FText& Task, bool bShowCancelButton)
{
    FFeedbackContext::StartSlowTask(Task, bShowCancelButton);
    if (bShowCancelButton)
    {
        Watch = std::make_unique<fenwold::engine::CancelWatch>();
    }
    fenwold::engine::FFeedbackHookState* Test = fenwold::engine::FeedbackHooks();
    fenwold::engine::ProgressBar::Options Options;
    Options.out = Test != nullptr ? &Test->ProgressOutput : nullptr;
    Options.clock = ClockNow;
    Options.draw = ShouldDraw();
    // Kept apart because Options is moved into the bar next; ProgressReported needs it to know
    // whether a line is left open.
    bBarDraws = Options.draw;
    Bar = std::make_unique<fenwold::engine::ProgressBar>(std::move(Options));
    bBarLineOpen = false;
}

void FFeedbackContextAnsi::FinalizeSlowTask()
{
    // Called for its side effect: a cancel not yet polled is latched before the watch is
    // destroyed.
    ReceivedUserCancel();
    Bar.reset();
    Watch.reset();
    bBarLineOpen = false;
    FFeedbackContext::FinalizeSlowTask();
}

void FFeedbackContextAnsi::OutermostSlowTaskEnded()
{
    // A cancel belongs to the tasks during which it was given; the next one, often the next step of the same
    // job, starts uncancelled.
    bUserCancelled = false;
    if (fenwold::engine::FFeedbackHookState* Test = fenwold::engine::FeedbackHooks())
    {
        Test->bCancelRequested = false;
    }
}

void FFeedbackContextAnsi::ProgressReported(const float TotalProgressInterp, FText DisplayMessage)
{
    if (Bar)
    {
        Bar->Update(TotalProgressInterp, DisplayMessage.ToString().ToStdString());
        // Updates come at most ten a second, as the bar redraws, so each one draws.
        bBarLineOpen = bBarDraws;
    }
}

void FFeedbackContextAnsi::BreakProgressLine()
{
    if (!bBarLineOpen)
    {
        return;
    }
    fenwold::engine::FFeedbackHookState* Test = fenwold::engine::FeedbackHooks();
    // Has to be the stream the bar draws on, or the line feed would not end the bar's line.
    std::ostream& Out = Test != nullptr ? Test->ProgressOutput : std::cerr;
    Out << '\n';
    Out.flush();
    bBarLineOpen = false;
}

bool FFeedbackContextAnsi::ShouldDraw() const
{
    if (const fenwold::engine::FFeedbackHookState* Test = fenwold::engine::FeedbackHooks())
    {
        return Test->bDrawProgress;
    }
    // An explicit setting wins; without one the bar is drawn only if standard error is a terminal.
    return DrawProgress.value_or(fenwold::engine::IsStderrTerminal());
}
