/*
 * Builds the text for failed checks and ensures and acts on it. A failed check ends the process:
 * its message goes to the log as fatal and the program aborts. A failed ensure logs an error and
 * returns false, so that the caller can carry on. Both take their text from one helper, with or
 * without a printf-style message from the call site.
 */
#include "Misc/AssertionMacros.h"

#include "Logging/LogMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogOutputDevice, Log, All);

namespace
{
FString Describe(const ANSICHAR* Prefix, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
                 va_list* Args)
{
    FString Message = FString::Printf(TEXT("%s: %s [File:%s] [Line: %d]"), Prefix, Expr, File, Line);
    // Null Args means that the call site gave no message, and Format, null as well, is then not
    // read.
    if (Args)
    {
        char Buffer[4096];
        // Writes at most 4095 characters and the terminator; a longer message is cut, not overrun.
        std::vsnprintf(Buffer, sizeof(Buffer), Format, *Args);
        if (Buffer[0] != '\0')
        {
            Message += TEXT("\n");
            Message += Buffer;
        }
    }
    return Message;
}

[[noreturn]] void Stop(const FString& Message)
{
    GLog->Serialize(*Message, ELogVerbosity::Fatal, NAME_None);
    // abort() runs no destructors, so anything the log still buffers has to go out before it.
    GLog->Flush();
    std::abort();
}

bool ReportEnsure(bool& bAlreadyReported, const FString& Message)
{
    // The flag belongs to the caller and lets only the first failure through. It is set before
    // logging, so that the same ensure failing again inside the log call is not reported again.
    if (!bAlreadyReported)
    {
        bAlreadyReported = true;
        UE_LOG(LogOutputDevice, Error, TEXT("%s"), *Message);
    }
    return false;
}
} // namespace

void FDebug::CheckVerifyFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
{
    Stop(Describe("Assertion failed", Expr, File, Line, nullptr, nullptr));
}

void FDebug::CheckVerifyFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = Describe("Assertion failed", Expr, File, Line, Format, &Args);
    va_end(Args);
    Stop(Message);
}

bool FDebug::OptionallyLogFormattedEnsureMessageReturningFalse(bool& bAlreadyReported, const ANSICHAR* Expr,
                                                               const ANSICHAR* File, int32 Line)
{
    return ReportEnsure(bAlreadyReported, Describe("Ensure condition failed", Expr, File, Line, nullptr, nullptr));
}

bool FDebug::OptionallyLogFormattedEnsureMessageReturningFalse(bool& bAlreadyReported, const ANSICHAR* Expr,
                                                               const ANSICHAR* File, int32 Line, const TCHAR* Format,
                                                               ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = Describe("Ensure condition failed", Expr, File, Line, Format, &Args);
    va_end(Args);
    return ReportEnsure(bAlreadyReported, Message);
}
