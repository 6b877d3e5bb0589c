/*
 * Turns dialog types and dialog answers into their enumerator names as static strings, with a
 * fallback for other values.
 */
#include "GenericPlatform/GenericPlatformMisc.h"

const TCHAR* LexToString(EAppMsgType::Type Value)
{
    // Without a default label, a compiler that checks switches over enums can point out a new
    // enumerator that has no case here.
    switch (Value)
    {
    case EAppMsgType::Ok:
        return TEXT("Ok");
    case EAppMsgType::YesNo:
        return TEXT("YesNo");
    case EAppMsgType::OkCancel:
        return TEXT("OkCancel");
    case EAppMsgType::YesNoCancel:
        return TEXT("YesNoCancel");
    case EAppMsgType::CancelRetryContinue:
        return TEXT("CancelRetryContinue");
    case EAppMsgType::YesNoYesAllNoAll:
        return TEXT("YesNoYesAllNoAll");
    case EAppMsgType::YesNoYesAllNoAllCancel:
        return TEXT("YesNoYesAllNoAllCancel");
    case EAppMsgType::YesNoYesAll:
        return TEXT("YesNoYesAll");
    }
    // Reached only by a value outside the enumerators above, such as one cast from an integer.
    return TEXT("Unknown");
}

const TCHAR* LexToString(EAppReturnType::Type Value)
{
    switch (Value)
    {
    case EAppReturnType::No:
        return TEXT("No");
    case EAppReturnType::Yes:
        return TEXT("Yes");
    case EAppReturnType::YesAll:
        return TEXT("YesAll");
    case EAppReturnType::NoAll:
        return TEXT("NoAll");
    case EAppReturnType::Cancel:
        return TEXT("Cancel");
    case EAppReturnType::Ok:
        return TEXT("Ok");
    case EAppReturnType::Retry:
        return TEXT("Retry");
    case EAppReturnType::Continue:
        return TEXT("Continue");
    }
    // Keeps the result a valid string for a value that matches no case, so callers need no null
    // check.
    return TEXT("Unknown");
}
