/*
 * Checks the ways FMessageDialog::Open arrives at an answer: from the default setting, from
 * answers scripted through FFeedbackTestHooks, or from a line typed on a terminal. The hook tests
 * also read back the recorded dialogs. The stream tests swap the real standard input and error for
 * a pipe or pseudo-terminal and compare the printed text. The dialog settings are static and
 * shared by the whole program, so each test that changes them relies on the hooks, the fixture's
 * TearDown or its own last line to put them back.
 */
#include "CoreMinimal.h"
#include "EngineLayer/FeedbackTesting.h"
#include "Misc/MessageDialog.h"
#include "TerminalFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FRecordedDialog;

namespace
{

using EDefault = FMessageDialog::EDefaultAnswer;

// Shows "Tillora" for any key, because the localized pattern is just "{0}". Tests can therefore
// use different keys and expect the same visible title.
FText PluginTitle(const TCHAR* Key)
{
    return FText::Format(FText::FromLocalized(TEXT("Tillora"), Key, TEXT("{0}")),
                         FText::AsCultureInvariant(FString(TEXT("Tillora"))));
}

// One dialog type with the answer expected under each of the three default settings.
struct FDefaultAnswerCase
{
    EAppMsgType::Type Type;
    EAppReturnType::Type Engine;
    EAppReturnType::Type Yes;
    EAppReturnType::Type No;
};

TEST(MessageDialog, AnswersUnaskedFromTheProgramsDefault)
{
    // Under Engine the answer is Cancel if the dialog has it, else No, else Ok. Under No the first
    // two swap places, so the columns differ only for the two types that offer both, such as
    // YesNoCancel: Cancel against No. Under Yes it is Yes, Ok or Continue, never Retry or Yes to
    // All.
    const std::vector<FDefaultAnswerCase> Cases = {
        {EAppMsgType::Ok, EAppReturnType::Ok, EAppReturnType::Ok, EAppReturnType::Ok},
        {EAppMsgType::YesNo, EAppReturnType::No, EAppReturnType::Yes, EAppReturnType::No},
        {EAppMsgType::OkCancel, EAppReturnType::Cancel, EAppReturnType::Ok, EAppReturnType::Cancel},
        {EAppMsgType::YesNoCancel, EAppReturnType::Cancel, EAppReturnType::Yes, EAppReturnType::No},
        {EAppMsgType::CancelRetryContinue, EAppReturnType::Cancel, EAppReturnType::Continue, EAppReturnType::Cancel},
        {EAppMsgType::YesNoYesAllNoAll, EAppReturnType::No, EAppReturnType::Yes, EAppReturnType::No},
        {EAppMsgType::YesNoYesAllNoAllCancel, EAppReturnType::Cancel, EAppReturnType::Yes, EAppReturnType::No},
        {EAppMsgType::YesNoYesAll, EAppReturnType::No, EAppReturnType::Yes, EAppReturnType::No},
    };
    // Also puts the default answer back at the end, so the No set by the last round does not leak
    // into other tests.
    FFeedbackTestHooks Hooks;
    for (const FDefaultAnswerCase& Case : Cases)
    {
        SCOPED_TRACE(LexToString(Case.Type));
        const FText Message = FText::FromString(FString(TEXT("Proceed?")));
        FMessageDialog::SetDefaultAnswer(EDefault::Engine);
        EXPECT_EQ(FMessageDialog::Open(Case.Type, Message), Case.Engine);
        FMessageDialog::SetDefaultAnswer(EDefault::Yes);
        EXPECT_EQ(FMessageDialog::Open(Case.Type, Message), Case.Yes);
        FMessageDialog::SetDefaultAnswer(EDefault::No);
        EXPECT_EQ(FMessageDialog::Open(Case.Type, Message), Case.No);
    }
}

TEST(MessageDialog, RecordsEachDialogWithItsTitleAndAnswer)
{
    FFeedbackTestHooks Hooks;
    const FString Limit = TEXT("Warning: Exceeding limit of 2000000 objects. This might lead to memory overflow, "
                               "possibly causing Unreal to crash. Do you wish to proceed?");
    const FText Title = PluginTitle(TEXT("File_Warning"));
    // Nothing is scripted, so the engine default decides: No for a YesNo dialog.
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(Limit), &Title), EAppReturnType::No);
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::Ok, FText::GetEmpty()), EAppReturnType::Ok);

    const TArray<FRecordedDialog>& Dialogs = Hooks.GetDialogs();
    // Must be an ASSERT: the indexing below needs both entries to exist.
    ASSERT_EQ(Dialogs.Num(), 2);
    EXPECT_EQ(Dialogs[0].Type, EAppMsgType::YesNo);
    EXPECT_EQ(Dialogs[0].Message.ToString(), Limit);
    EXPECT_EQ(Dialogs[0].Title.ToString(), FString(TEXT("Tillora")));
    EXPECT_EQ(Dialogs[0].Answer, EAppReturnType::No);
    EXPECT_TRUE(Dialogs[1].Message.IsEmpty());
    // The second dialog was opened without a title pointer, so it gets the default title, whose
    // namespace and key are checked too.
    EXPECT_EQ(Dialogs[1].Title.ToString(), FString(TEXT("Message")));
    EXPECT_EQ(FTextInspector::GetNamespace(Dialogs[1].Title), FString(TEXT("MessageDialog")));
    EXPECT_EQ(FTextInspector::GetKey(Dialogs[1].Title), FString(TEXT("DefaultMessageTitle")));
}

TEST(MessageDialog, TakesScriptedAnswersFromTheQueueThenTheFunctionThenTheDefault)
{
    FFeedbackTestHooks Hooks;
    const FText Message = FText::FromString(FString(TEXT("Again?")));
    Hooks.QueueAnswer(EAppReturnType::Yes);
    Hooks.QueueAnswer(EAppReturnType::Cancel);
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, Message), EAppReturnType::Yes);
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNoCancel, Message), EAppReturnType::Cancel);
    // Both queued answers are used up and no function is set yet, so the default answers.
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, Message), EAppReturnType::No);

    std::vector<EAppMsgType::Type> Asked;
    Hooks.SetAnswerFunction(
        [&Asked](EAppMsgType::Type Type, const FText& Text, const FText& Title)
        {
            Asked.push_back(Type);
            EXPECT_EQ(Text.ToString(), FString(TEXT("Again?")));
            EXPECT_EQ(Title.ToString(), FString(TEXT("Tillora")));
            return EAppReturnType::Retry;
        });
    // A queued answer wins even though a function is now set. The function therefore sees only the
    // second of the next two dialogs, and Asked ends with one entry.
    Hooks.QueueAnswer(EAppReturnType::Ok);
    const FText Title = PluginTitle(TEXT("File_Error"));
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::OkCancel, Message, &Title), EAppReturnType::Ok);
    EXPECT_EQ(FMessageDialog::Open(EAppMsgType::CancelRetryContinue, Message, &Title), EAppReturnType::Retry);
    EXPECT_EQ(Asked, std::vector<EAppMsgType::Type>{EAppMsgType::CancelRetryContinue});
    // Three dialogs before the function was set and two after it; each is recorded wherever its
    // answer came from.
    EXPECT_EQ(Hooks.GetDialogs().Num(), 5);
}

TEST(MessageDialog, HooksRestoreTheProgramsSettings)
{
    FMessageDialog::SetDefaultAnswer(EDefault::Yes);
    {
        FFeedbackTestHooks Hooks;
        FMessageDialog::SetDefaultAnswer(EDefault::No);
        FMessageDialog::SetAskOnTerminal(true);
    }
    EXPECT_EQ(FMessageDialog::GetDefaultAnswer(), EDefault::Yes);
    EXPECT_FALSE(FMessageDialog::GetAskOnTerminal());
    // This test does not use the fixture below, so it has to undo its first line itself.
    FMessageDialog::SetDefaultAnswer(EDefault::Engine);
}

/** The program's settings as a command line sets them, restored afterwards. */
class MessageDialogOnStreams : public ::testing::Test
{
protected:
    // Runs after a failed assertion as well. The tests on this fixture use no hooks that would
    // restore the settings.
    void TearDown() override
    {
        FMessageDialog::SetAskOnTerminal(false);
        FMessageDialog::SetDefaultAnswer(EDefault::Engine);
    }
};

TEST_F(MessageDialogOnStreams, NeverAsksWhenStandardInputIsNoTerminal)
{
    FMessageDialog::SetAskOnTerminal(true);
    // The waiting "y" would give Yes if it were read, so the No below can only come from the
    // default.
    FPipe Input("y\n");
    FPipe Output;
    const FText Title = FText::FromString(FString(TEXT("Tillora")));
    EAppReturnType::Type Answer;
    {
        // The redirections end with this block, before the output is drained and compared.
        FRedirectedDescriptor In(STDIN_FILENO, Input.Read);
        FRedirectedDescriptor Err(STDERR_FILENO, Output.Write);
        Answer = FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(FString(TEXT("Proceed?"))), &Title);
    }
    EXPECT_EQ(Answer, EAppReturnType::No);
    EXPECT_EQ(Output.Drain(), "[Tillora]\nProceed?\nYes [y] / No [n]? No\n");
    // The input is still complete, which proves that the dialog did not read from the pipe.
    EXPECT_EQ(Input.Drain(), "y\n");
}

struct FTypedCase
{
    const char* Keys;
    EAppReturnType::Type Answer;
    // How many times the row of buttons must appear: once, plus once for each line that names no
    // button.
    int Prompts;
};

int Count(const std::string& Text, const std::string& Part)
{
    int Found = 0;
    // Resumes one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
    {
        ++Found;
    }
    return Found;
}

TEST_F(MessageDialogOnStreams, AsksOnATerminalUntilALineNamesAButton)
{
    FMessageDialog::SetAskOnTerminal(true);
    // Shortcuts and full labels both match, ignoring case and outer spaces. "maybe" and the empty
    // line each cause another prompt, so "Y" answers the third. \x04 is the terminal's end-of-file
    // key: on an empty line it ends the input and gives Cancel, while after "n" the first one
    // delivers the unfinished line and the answer is No.
    const std::vector<FTypedCase> Cases = {
        {"ya\n", EAppReturnType::YesAll, 1},     {"  No to all \n", EAppReturnType::NoAll, 1},
        {"CANCEL\n", EAppReturnType::Cancel, 1}, {"maybe\n\nY\n", EAppReturnType::Yes, 3},
        {"\x04", EAppReturnType::Cancel, 1},     {"n\x04\x04", EAppReturnType::No, 1},
    };
    for (const FTypedCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Keys);
        FPseudoTerminal Terminal;
        Terminal.Type(Case.Keys);
        EAppReturnType::Type Answer;
        {
            FRedirectedDescriptor In(STDIN_FILENO, Terminal.Slave);
            FRedirectedDescriptor Err(STDERR_FILENO, Terminal.Slave);
            Answer = FMessageDialog::Open(EAppMsgType::YesNoYesAllNoAllCancel,
                                          FText::FromString(FString(TEXT("Overwrite?"))));
        }
        EXPECT_EQ(Answer, Case.Answer);
        const std::string Screen = Terminal.Screen();
        // The terminal turns each "\n" the program writes into "\r\n". No title is passed, so the
        // default one appears.
        EXPECT_NE(Screen.find("[Message]\r\nOverwrite?\r\nYes [y] / No [n] / Yes to All [ya] / No to All [na] / Cancel "
                              "[c]? "),
                  std::string::npos);
        EXPECT_EQ(Count(Screen, "Cancel [c]? "), Case.Prompts);
    }
}

TEST_F(MessageDialogOnStreams, AsksOnATerminalOnlyWhenTheProgramAllowsIt)
{
    // The opposite of the typed "n", so the answer shows which source was used. SetAskOnTerminal
    // is left alone here, and TearDown keeps it off between tests.
    FMessageDialog::SetDefaultAnswer(EDefault::Yes);
    FPseudoTerminal Terminal;
    Terminal.Type("n\n");
    EAppReturnType::Type Answer;
    {
        FRedirectedDescriptor In(STDIN_FILENO, Terminal.Slave);
        FRedirectedDescriptor Err(STDERR_FILENO, Terminal.Slave);
        Answer = FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(FString(TEXT("Proceed?"))));
    }
    EXPECT_EQ(Answer, EAppReturnType::Yes);
    EXPECT_NE(Terminal.Screen().find("Yes [y] / No [n]? Yes\r\n"), std::string::npos);
}

} // namespace
