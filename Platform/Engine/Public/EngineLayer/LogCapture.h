// Engine layer, for tests (the EngineTesting library): a device that records every log line while it lives.
// [x] entries with message, verbosity and category; lines as the engine prints them; Clear
#pragma once

#include "Containers/Array.h"
#include "Misc/OutputDevice.h"

namespace fenwold::engine::testing
{
class FLogCapture final : public FOutputDevice
{
public:
    struct FEntry
    {
        FString Message;
        ELogVerbosity::Type Verbosity;
        FName Category;
        /** "Category: Verbosity: Message", as written to standard error and the log file. */
        FString Line;
    };

    /** Registers with GLog. */
    FLogCapture();
    /** Unregisters. */
    ~FLogCapture() override;
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;

    const TArray<FEntry>& GetEntries() const { return Entries; }
    TArray<FString> GetLines() const;
    /** How many recorded lines are exactly Line. */
    int32 CountLine(const FString& Line) const;
    void Clear() { Entries.Empty(); }

private:
    TArray<FEntry> Entries;
};
} // namespace fenwold::engine::testing
