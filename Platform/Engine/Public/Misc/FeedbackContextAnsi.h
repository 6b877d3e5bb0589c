// Engine layer: the feedback context of a command-line program (GWarn).
// [x] log lines to GLog; a slow task dialog drawn as a progress bar with its message on standard error (by
//     default when standard error is a terminal), redrawn at most ten times a second; with a cancel button, the
//     first Ctrl-C while the dialog is up is the user's cancel (a second one acts as it did before), which holds
//     until the outermost slow task ends
// [x] SetDrawProgress for the program's settings
// [ ] colours, a cancel before the dialog is up
#pragma once

#include "Misc/FeedbackContext.h"

#include <memory>
#include <optional>

namespace fenwold::engine
{
class CancelWatch;
class ProgressBar;
namespace testing
{
class FFeedbackTestHooks;
}
} // namespace fenwold::engine

class FFeedbackContextAnsi final : public FFeedbackContext
{
public:
    constexpr FFeedbackContextAnsi() = default;
    ~FFeedbackContextAnsi() override;
    FFeedbackContextAnsi(const FFeedbackContextAnsi&) = delete;
    FFeedbackContextAnsi& operator=(const FFeedbackContextAnsi&) = delete;

    void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    bool ReceivedUserCancel() override;
    void StartSlowTask(const FText& Task, bool bShowCancelButton = false) override;
    void FinalizeSlowTask() override;
    void ProgressReported(const float TotalProgressInterp, FText DisplayMessage) override;
    void OutermostSlowTaskEnded() override;

    /** Whether the next dialogs draw their bar; by default only when standard error is a terminal. */
    void SetDrawProgress(bool bDraw) { DrawProgress = bDraw; }
    /** Ends the bar's line, so that other output starts on a line of its own; the bar goes on below it. */
    void BreakProgressLine();

private:
    friend class fenwold::engine::testing::FFeedbackTestHooks;

    bool ShouldDraw() const;

    std::unique_ptr<fenwold::engine::ProgressBar> Bar;
    std::unique_ptr<fenwold::engine::CancelWatch> Watch;
    std::optional<bool> DrawProgress;
    bool bUserCancelled = false;
    bool bBarDraws = false;
    bool bBarLineOpen = false;
};
