// Engine layer: modal message dialogs, in a terminal.
// [x] FMessageDialog::Open: the title ("Message" by default) and the message on standard error; on a terminal
//     (standard input and standard error are ttys, and the program allows asking) the user types the answer;
//     otherwise the default answer: the program's --yes / --no, else the engine's own where it cannot show a dialog
// [x] the program's settings: SetDefaultAnswer, SetAskOnTerminal
// [ ] Debugf, ShowLastError, windows, dialogs from other threads
#pragma once

#include "GenericPlatform/GenericPlatformMisc.h"

class FText;

struct FMessageDialog
{
    /** What a dialog answers when nobody is asked. */
    enum class EDefaultAnswer : uint8
    {
        /** The engine's answer where it cannot show a dialog: Cancel where offered, else No, else Ok. */
        Engine,
        /** The affirmative answer: Yes where offered, else Ok, else Continue. */
        Yes,
        /** The negative answer: No where offered, else Cancel, else Ok. */
        No,
    };

    /** Shows the dialog and waits for its answer, one of the dialog's buttons (a test's scripted answer is
     *  returned as given). */
    static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message,
                                     const FText* OptTitle = nullptr);

    /** The answer given when nobody is asked; Engine by default. */
    static void SetDefaultAnswer(EDefaultAnswer Answer);
    static EDefaultAnswer GetDefaultAnswer();
    /** Whether a dialog may ask on a terminal; off by default, so that no program waits for an answer unasked. */
    static void SetAskOnTerminal(bool bAsk);
    static bool GetAskOnTerminal();
};
