/*
 * Shows message dialogs as text on standard error and obtains an answer. Open prints the title,
 * message and choices, then takes the answer from the test hooks if they are installed, from the
 * terminal if asking is enabled and possible, or else from the default for the message type.
 * Whichever way an answer comes without a person typing it, its label is printed, so the output
 * shows what was chosen. The default and the terminal switch are process-wide settings.
 */
#include "Misc/MessageDialog.h"

#include "EngineLayer/HookState.h"
#include "Feedback/DialogButtons.h"
#include "Feedback/ProgramFeedback.h"
#include "Internationalization/Text.h"
#include "Misc/FeedbackContextAnsi.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

namespace
{
using namespace fenwold::engine;

FMessageDialog::EDefaultAnswer DefaultAnswer = FMessageDialog::EDefaultAnswer::Engine;
bool bAskOnTerminal = false;

void Print(const std::string& Text)
{
    std::fputs(Text.c_str(), stderr);
    std::fflush(stderr);
}

bool CanAsk()
{
    // Both ends must be terminals: with input redirected nobody could answer, and with standard
    // error redirected nobody would see the question.
    return bAskOnTerminal && isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1;
}

/** One line of standard input without its line feed; nothing at the end of the input. */
std::optional<std::string> ReadLine()
{
    std::string Line;
    for (;;)
    {
        char Character = 0;
        // Reads single bytes past the stdio buffers, so input after the line feed stays available
        // to later readers.
        const ssize_t Count = read(STDIN_FILENO, &Character, 1);
        if (Count == 1 && Character != '\n')
        {
            Line += Character;
        }
        else if (Count == 1)
        {
            return Line;
        }
        else if (Count < 0 && errno == EINTR)
        {
            // A signal interrupted the read before any byte arrived; the line so far is kept.
            continue;
        }
        else
        {
            // A last line without a line feed still counts as an answer. Read errors other than an
            // interruption are treated as the end of the input.
            return Line.empty() ? std::nullopt : std::optional<std::string>(Line);
        }
    }
}

/** Asks until a line names a button; at the end of the input, the default answer. */
EAppReturnType::Type AskOnTerminal(EAppMsgType::Type Type, EAppReturnType::Type Default)
{
    for (;;)
    {
        const std::optional<std::string> Line = ReadLine();
        if (!Line)
        {
            Print(std::string(LabelOf(Default)) + "\n");
            return Default;
        }
        if (const std::optional<EAppReturnType::Type> Answer = ParseAnswer(Type, *Line))
        {
            return *Answer;
        }
        // The line named no button, so the choices are repeated before the next one is read.
        Print(ChoicesLine(Type));
    }
}

EAppReturnType::Type AnswerUnasked(EAppReturnType::Type Answer)
{
    Print(std::string(LabelOf(Answer)) + "\n");
    return Answer;
}
} // namespace

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message, const FText* OptTitle)
{
    const FText Title = OptTitle != nullptr ? *OptTitle : NSLOCTEXT("MessageDialog", "DefaultMessageTitle", "Message");
    const EAppReturnType::Type Default = DefaultAnswerOf(MessageType, DefaultAnswer);
    // Ends an open progress bar line first, so the dialog starts on a line of its own.
    ProgramFeedbackContext().BreakProgressLine();
    Print("[" + Title.ToString().ToStdString() + "]\n" + Message.ToString().ToStdString() + "\n" +
          ChoicesLine(MessageType));

    // With hooks installed the terminal is not read, even when no answer is scripted; the default
    // then applies.
    if (FeedbackHooks() != nullptr)
    {
        const EAppReturnType::Type Answer =
            AnswerUnasked(ScriptedAnswer(MessageType, Message, Title).value_or(Default));
        RecordDialog(MessageType, Message, Title, Answer);
        return Answer;
    }
    return CanAsk() ? AskOnTerminal(MessageType, Default) : AnswerUnasked(Default);
}

void FMessageDialog::SetDefaultAnswer(EDefaultAnswer Answer)
{
    DefaultAnswer = Answer;
}

FMessageDialog::EDefaultAnswer FMessageDialog::GetDefaultAnswer()
{
    return DefaultAnswer;
}

void FMessageDialog::SetAskOnTerminal(bool bAsk)
{
    bAskOnTerminal = bAsk;
}

bool FMessageDialog::GetAskOnTerminal()
{
    return bAskOnTerminal;
}
