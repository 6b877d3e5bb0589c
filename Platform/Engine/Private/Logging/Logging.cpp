/*
 * Formats printf-style log calls into a message and hands it to an output device, which for FMsg
 * is GLog. FormatLogLine builds the text line that a device can write from the message, its
 * category and verbosity.
 */
#include "Logging/LogMacros.h"

#include "Core/TextFormatting.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

DEFINE_LOG_CATEGORY(LogTemp);

using fenwold::engine::FormatVa;

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    switch (Verbosity)
    {
    case ELogVerbosity::Fatal:
        return TEXT("Fatal");
    case ELogVerbosity::Error:
        return TEXT("Error");
    case ELogVerbosity::Warning:
        return TEXT("Warning");
    case ELogVerbosity::Display:
        return TEXT("Display");
    case ELogVerbosity::Log:
        return TEXT("Log");
    case ELogVerbosity::Verbose:
        return TEXT("Verbose");
    case ELogVerbosity::VeryVerbose:
        return TEXT("VeryVerbose");
    default:
        return TEXT("NoLogging");
    }
}

void FOutputDevice::Logf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatVa(Format, Args);
    va_end(Args);
    Serialize(*Message, ELogVerbosity::Log, NAME_None);
}

FString FOutputDevice::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
    // FOutputDevice::Logf passes NAME_None, so its messages come out without a prefix.
    if (Category.IsNone())
    {
        return FString(Message);
    }
    FString Line = Category.ToString() + TEXT(": ");
    // Ordinary levels are left unnamed: category LogInit with message "x" gives "LogInit: x" at
    // Log and "LogInit: Error: x" at Error.
    if (Verbosity != ELogVerbosity::Log && Verbosity != ELogVerbosity::Display)
    {
        Line += FString(ToString(Verbosity)) + TEXT(": ");
    }
    Line += Message;
    return Line;
}

void FMsg::Logf(const ANSICHAR*, int32, const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity,
                const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatVa(Format, Args);
    va_end(Args);
    GLog->Serialize(*Message, Verbosity, Category.GetCategoryName());
}

// Does not return to the caller.
void FMsg::FatalLogf(const ANSICHAR* File, int32 Line, const FLogCategoryBase& Category, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatVa(Format, Args);
    va_end(Args);
    // The finished message is passed as an argument, so percent signs in it are not read as format
    // codes.
    GLog->Serialize(*FString::Printf(TEXT("%s [File:%s] [Line: %d]"), *Message, File, Line), ELogVerbosity::Fatal,
                    Category.GetCategoryName());
    // abort runs no destructors and need not flush open streams, so the message could be lost
    // without this.
    GLog->Flush();
    std::abort();
}
