// Engine layer: log verbosities.
// [x] ELogVerbosity (NoLogging, Fatal, Error, Warning, Display, Log, Verbose, VeryVerbose, All), ToString
#pragma once

#include "HAL/Platform.h"

namespace ELogVerbosity
{
enum Type : uint8
{
    NoLogging = 0,
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
    VeryVerbose,
    All = VeryVerbose,
    NumVerbosity,
};
}

/** "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose" or "NoLogging". */
const TCHAR* ToString(ELogVerbosity::Type Verbosity);
