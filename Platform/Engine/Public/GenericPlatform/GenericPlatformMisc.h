// Engine layer: the message dialog's types and answers.
// [x] EAppMsgType, EAppReturnType with the engine's enumerators, LexToString for both
// [ ] FGenericPlatformMisc (the dialog is FMessageDialog::Open, drawn in the terminal)
#pragma once

#include "HAL/Platform.h"

namespace EAppMsgType
{
enum Type
{
    Ok,
    YesNo,
    OkCancel,
    YesNoCancel,
    CancelRetryContinue,
    YesNoYesAllNoAll,
    YesNoYesAllNoAllCancel,
    YesNoYesAll,
};
}

namespace EAppReturnType
{
enum Type
{
    No,
    Yes,
    YesAll,
    NoAll,
    Cancel,
    Ok,
    Retry,
    Continue,
};
}

/** The enumerator's name, "Unknown" outside the enumeration. */
const TCHAR* LexToString(EAppMsgType::Type Value);
/** The enumerator's name, "Unknown" outside the enumeration. */
const TCHAR* LexToString(EAppReturnType::Type Value);
