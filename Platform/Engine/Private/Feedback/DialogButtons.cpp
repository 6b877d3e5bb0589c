/*
 * Holds the fixed tables behind text versions of message dialogs: which buttons a dialog type has,
 * and what each is called and typed as. ButtonsOf is the base of the rest: the prompt, the parsing
 * of a typed line and the default answers go through it, so they can only yield a button the
 * dialog has. ChoicesLine and ParseAnswer share the texts from TextOf, which keeps the keys shown
 * and the keys accepted the same.
 */
#include "Feedback/DialogButtons.h"

#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fenwold::engine
{
namespace
{
using EAnswer = EAppReturnType::Type;

// ButtonsOf returns spans over these arrays, which stay valid because the arrays last as long as
// the program. Their order is the order of the prompt, and the first entry is the fallback in
// FirstOffered.
constexpr std::array<EAnswer, 1> OkButtons{EAppReturnType::Ok};
constexpr std::array<EAnswer, 2> YesNoButtons{EAppReturnType::Yes, EAppReturnType::No};
constexpr std::array<EAnswer, 2> OkCancelButtons{EAppReturnType::Ok, EAppReturnType::Cancel};
constexpr std::array<EAnswer, 3> YesNoCancelButtons{EAppReturnType::Yes, EAppReturnType::No, EAppReturnType::Cancel};
constexpr std::array<EAnswer, 3> CancelRetryContinueButtons{EAppReturnType::Cancel, EAppReturnType::Retry,
                                                            EAppReturnType::Continue};
constexpr std::array<EAnswer, 4> YesNoYesAllNoAllButtons{EAppReturnType::Yes, EAppReturnType::No,
                                                         EAppReturnType::YesAll, EAppReturnType::NoAll};
constexpr std::array<EAnswer, 5> YesNoYesAllNoAllCancelButtons{
    EAppReturnType::Yes, EAppReturnType::No, EAppReturnType::YesAll, EAppReturnType::NoAll, EAppReturnType::Cancel};
constexpr std::array<EAnswer, 3> YesNoYesAllButtons{EAppReturnType::Yes, EAppReturnType::No, EAppReturnType::YesAll};

// Keys must be lower case without spaces, because ParseAnswer compares them with folded input.
// They must also differ within a dialog, as "c" for Cancel and "co" for Continue do, since the
// first match wins.
struct FButtonText
{
    const char* Label;
    const char* Key;
};

FButtonText TextOf(EAnswer Answer)
{
    switch (Answer)
    {
    case EAppReturnType::No:
        return {"No", "n"};
    case EAppReturnType::Yes:
        return {"Yes", "y"};
    case EAppReturnType::YesAll:
        return {"Yes to All", "ya"};
    case EAppReturnType::NoAll:
        return {"No to All", "na"};
    case EAppReturnType::Cancel:
        return {"Cancel", "c"};
    case EAppReturnType::Ok:
        return {"Ok", "o"};
    case EAppReturnType::Retry:
        return {"Retry", "r"};
    case EAppReturnType::Continue:
        return {"Continue", "co"};
    }
    checkNoEntry();
}

/** Lower case without spaces, so that "Yes to All" and "yestoall" compare equal. */
std::string Folded(std::string_view Text)
{
    std::string Result;
    for (const char Character : Text)
    {
        // The casts matter because isspace and tolower are undefined for negative values, which a
        // plain char can have for bytes above 127.
        if (!std::isspace(static_cast<unsigned char>(Character)))
        {
            Result += static_cast<char>(std::tolower(static_cast<unsigned char>(Character)));
        }
    }
    return Result;
}

bool Offers(EAppMsgType::Type Type, EAnswer Answer)
{
    const auto Buttons = ButtonsOf(Type);
    return std::find(Buttons.begin(), Buttons.end(), Answer) != Buttons.end();
}

// Goes through the preferences in order and takes the first one the dialog has. When none fits,
// the dialog's first button is the answer, so the result is always one of its buttons.
EAnswer FirstOffered(EAppMsgType::Type Type, std::initializer_list<EAnswer> Preferred)
{
    for (const EAnswer Answer : Preferred)
    {
        if (Offers(Type, Answer))
        {
            return Answer;
        }
    }
    return ButtonsOf(Type).front();
}
} // namespace

std::span<const EAppReturnType::Type> ButtonsOf(EAppMsgType::Type Type)
{
    switch (Type)
    {
    case EAppMsgType::Ok:
        return OkButtons;
    case EAppMsgType::YesNo:
        return YesNoButtons;
    case EAppMsgType::OkCancel:
        return OkCancelButtons;
    case EAppMsgType::YesNoCancel:
        return YesNoCancelButtons;
    case EAppMsgType::CancelRetryContinue:
        return CancelRetryContinueButtons;
    case EAppMsgType::YesNoYesAllNoAll:
        return YesNoYesAllNoAllButtons;
    case EAppMsgType::YesNoYesAllNoAllCancel:
        return YesNoYesAllNoAllCancelButtons;
    case EAppMsgType::YesNoYesAll:
        return YesNoYesAllButtons;
    }
    checkNoEntry();
}

EAppReturnType::Type DefaultAnswerOf(EAppMsgType::Type Type, FMessageDialog::EDefaultAnswer Default)
{
    switch (Default)
    {
    case FMessageDialog::EDefaultAnswer::Yes:
        // YesNo gives Yes and OkCancel gives Ok, while CancelRetryContinue has neither and gives
        // Continue.
        return FirstOffered(Type, {EAppReturnType::Yes, EAppReturnType::Ok, EAppReturnType::Continue});
    case FMessageDialog::EDefaultAnswer::No:
        return FirstOffered(Type, {EAppReturnType::No, EAppReturnType::Cancel, EAppReturnType::Ok});
    case FMessageDialog::EDefaultAnswer::Engine:
        break;
    }
    // Cancel is preferred to No here, the reverse of the No case: YesNoCancel gives Cancel, YesNo
    // gives No, and a dialog with just Ok gives Ok.
    return FirstOffered(Type, {EAppReturnType::Cancel, EAppReturnType::No, EAppReturnType::Ok});
}

const char* LabelOf(EAppReturnType::Type Answer)
{
    return TextOf(Answer).Label;
}

std::string ChoicesLine(EAppMsgType::Type Type)
{
    std::string Line;
    for (const EAnswer Answer : ButtonsOf(Type))
    {
        const FButtonText Text = TextOf(Answer);
        // The separator is put before every entry but the first, so none trails before the
        // question mark.
        Line += (Line.empty() ? "" : " / ") + std::string(Text.Label) + " [" + Text.Key + "]";
    }
    return Line + "? ";
}

std::optional<EAppReturnType::Type> ParseAnswer(EAppMsgType::Type Type, std::string_view Line)
{
    const auto Buttons = ButtonsOf(Type);
    // This comes before any look at the text, so even an empty line answers such a dialog.
    if (Buttons.size() == 1)
    {
        return Buttons.front();
    }
    const std::string Typed = Folded(Line);
    for (const EAnswer Answer : Buttons)
    {
        const FButtonText Text = TextOf(Answer);
        // The whole line has to match, not just its beginning. For YesNoYesAll, "YA" and "yes to
        // all" both give YesAll, while "ye" matches nothing and gives nullopt, as does an empty
        // line.
        if (!Typed.empty() && (Typed == Text.Key || Typed == Folded(Text.Label)))
        {
            return Answer;
        }
    }
    return std::nullopt;
}

} // namespace fenwold::engine
