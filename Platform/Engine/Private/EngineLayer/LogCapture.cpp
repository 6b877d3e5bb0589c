// The log capture, in a library that only tests and benchmarks link.
#include "EngineLayer/LogCapture.h"

#include "Misc/OutputDeviceRedirector.h"

namespace fenwold::engine::testing
{

FLogCapture::FLogCapture()
{
    GLog->AddOutputDevice(this);
}

FLogCapture::~FLogCapture()
{
    // Unregisters before the entries are destroyed, so the log is not left with a pointer to a
    // dead device.
    GLog->RemoveOutputDevice(this);
}

void FLogCapture::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    // The line is formatted on arrival and stored beside its parts, so GetLines and CountLine work
    // on the same text.
    Entries.Add(FEntry{Message, Verbosity, Category, FormatLogLine(Verbosity, Category, Message)});
}

TArray<FString> FLogCapture::GetLines() const
{
    TArray<FString> Lines;
    for (const FEntry& Entry : Entries)
    {
        Lines.Add(Entry.Line);
    }
    return Lines;
}

int32 FLogCapture::CountLine(const FString& Line) const
{
    int32 Count = 0;
    for (const FEntry& Entry : Entries)
    {
        // The whole formatted line must match; a part of it does not count.
        Count += Entry.Line.Equals(Line) ? 1 : 0;
    }
    return Count;
}
} // namespace fenwold::engine::testing
