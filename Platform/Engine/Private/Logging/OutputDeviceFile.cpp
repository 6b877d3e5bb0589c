#include "Logging/OutputDeviceFile.h"

#include <filesystem>
#include <system_error>

bool FOutputDeviceFile::Open(const FString& InFilename)
{
    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(InFilename.ToStdString()).parent_path(), Error);
    File.open(InFilename.ToStdString(), std::ios::out | std::ios::trunc);
    return File.is_open();
}

void FOutputDeviceFile::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    if (File.is_open())
    {
        File << *FormatLogLine(Verbosity, Category, Message) << '\n';
    }
}

void FOutputDeviceFile::Flush()
{
    if (File.is_open())
    {
        File.flush();
    }
}

void FOutputDeviceFile::Close()
{
    if (File.is_open())
    {
        File.close();
    }
}
