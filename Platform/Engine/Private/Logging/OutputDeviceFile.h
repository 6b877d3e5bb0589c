// The log file device: every line, as standard error shows it, in Saved/Logs/<Project>.log.
#pragma once

#include "Misc/OutputDevice.h"

#include <fstream>

class FOutputDeviceFile final : public FOutputDevice
{
public:
    /** Truncates the file; false when it cannot be opened. */
    bool Open(const FString& InFilename);
    void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void Flush() override;
    void Close();

private:
    std::ofstream File;
};
