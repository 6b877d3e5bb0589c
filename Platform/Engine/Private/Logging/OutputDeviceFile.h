// The log file device: every line, as standard error shows it, in Saved/Logs/<Project>.log. The previous run's log
// is kept beside it as <Project>-backup-<YYYY.MM.DD-HH.MM.SS>.log, named for the time it was last written; the
// newest MaxBackups backups are kept and older ones deleted.
#pragma once

#include "Misc/OutputDevice.h"

#include <fstream>

class FOutputDeviceFile final : public FOutputDevice
{
public:
    static constexpr int32 MaxBackups = 10;

    /** Keeps a log already at InFilename as a backup and starts the file afresh (appends to it when it cannot be
     *  kept); false when it cannot be opened. */
    bool Open(const FString& InFilename);
    void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void Flush() override;
    void Close();

private:
    std::ofstream File;
};
