// Engine layer: feedback contexts, where slow tasks report progress and users cancel them.
// [x] FFeedbackContext (an output device): ReceivedUserCancel, StartSlowTask, FinalizeSlowTask, ProgressReported,
//     IsPlayingInEditor, GetScopeStack, RequestUpdateUI (at most ten updates a second), UpdateUI; IsSlowTaskShown
//     in place of the engine's global slow-task flag (one dialog per context); OutermostSlowTaskEnded, where a
//     context forgets the cancel of the tasks that ended
// [x] GWarn, the program's context (FFeedbackContextAnsi: a progress bar on standard error, Ctrl-C as cancel)
// [ ] YesNof, the warning and error lists, context suppliers
#pragma once

#include "Misc/OutputDevice.h"
#include "Misc/SlowTaskStack.h"

class FText;

class FFeedbackContext : public FOutputDevice
{
public:
    /** True once the user asked to cancel the slow tasks running; the request ends with the outermost task. */
    virtual bool ReceivedUserCancel() { return false; }
    /** Shows the slow task dialog; overrides call this first. */
    virtual void StartSlowTask(const FText& Task, bool bShowCancelButton = false);
    /** Closes the slow task dialog; overrides call this last. */
    virtual void FinalizeSlowTask();
    /** Progress of the whole stack, 0..1, with the message to show. */
    virtual void ProgressReported(const float TotalProgressInterp, FText DisplayMessage);
    virtual bool IsPlayingInEditor() const { return false; }
    /** The context's last slow task left its stack: a cancel asked for during it is answered, and the next task
     *  starts uncancelled. */
    virtual void OutermostSlowTaskEnded() {}

    bool IsSlowTaskShown() const { return bSlowTaskShown; }
    FSlowTaskStack& GetScopeStack() { return ScopeStack; }
    const FSlowTaskStack& GetScopeStack() const { return ScopeStack; }

    /** Calls UpdateUI unless the last update was less than a tenth of a second ago. */
    void RequestUpdateUI(bool bForceUpdate = false);
    /** Reports the progress of the whole stack and the innermost message that is not empty. */
    void UpdateUI();

protected:
    constexpr FFeedbackContext() = default;

private:
    FSlowTaskStack ScopeStack;
    double LastUIUpdateSeconds = 0.0;
    bool bUpdatedUI = false;
    bool bSlowTaskShown = false;
};

/** The program's feedback context; slow tasks report to it unless given another. */
extern FFeedbackContext* GWarn;
