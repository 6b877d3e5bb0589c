// Engine layer: output devices, where log lines go.
// [x] FOutputDevice::Serialize (message, verbosity, category), Log, Logf, FormatLogLine
// [ ] colours, timestamps
#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class FOutputDevice
{
public:
    virtual ~FOutputDevice() = default;

    /** One log message; Category is NAME_None for uncategorised output. */
    virtual void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
    /** Writes out anything buffered. */
    virtual void Flush() {}

    void Log(const TCHAR* Message) { Serialize(Message, ELogVerbosity::Log, NAME_None); }
    void Log(ELogVerbosity::Type Verbosity, const TCHAR* Message) { Serialize(Message, Verbosity, NAME_None); }
    void Logf(const TCHAR* Format, ...) __attribute__((format(printf, 2, 3)));

    /** The line as the engine prints it: "Category: Verbosity: Message", without the verbosity for Log and Display;
     *  a message without a category is printed alone. */
    static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);
};
