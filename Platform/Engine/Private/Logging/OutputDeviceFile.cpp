#include "Logging/OutputDeviceFile.h"

#include "Misc/FileWrite.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

/** When the file was last written, local time, as the engine writes dates: 2019.05.01-12.34.56. */
std::string StampOf(const fs::path& File)
{
    struct stat Info = {};
    const std::time_t When = ::stat(File.c_str(), &Info) == 0 ? Info.st_mtime : std::time(nullptr);
    std::tm Local = {};
    localtime_r(&When, &Local);
    char Text[32];
    std::strftime(Text, sizeof(Text), "%Y.%m.%d-%H.%M.%S", &Local);
    return Text;
}

std::string BackupPrefix(const fs::path& Log)
{
    return Log.stem().string() + "-backup-";
}

/** A backup's place in time, from its name: the stamp, then the suffix that parts backups of one second (file times
 *  are too coarse to part backups made a few milliseconds apart). */
struct FBackup
{
    std::string Stamp;
    long Suffix = 0;
    fs::path Path;

    friend bool operator<(const FBackup& A, const FBackup& B)
    {
        return std::tie(A.Stamp, A.Suffix, A.Path) < std::tie(B.Stamp, B.Suffix, B.Path);
    }
};

/** Log's backups, oldest first. */
std::vector<FBackup> BackupsOf(const fs::path& Log)
{
    const std::string Prefix = BackupPrefix(Log);
    const std::string Extension = Log.extension().string();
    std::vector<FBackup> Backups;
    std::error_code Error;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Log.parent_path(), Error))
    {
        const std::string Name = Entry.path().filename().string();
        if (!Entry.is_regular_file(Error) || Name.rfind(Prefix, 0) != 0 || Entry.path().extension() != Extension)
        {
            continue;
        }
        const std::string Stem = Name.substr(Prefix.size(), Name.size() - Prefix.size() - Extension.size());
        const std::size_t Underscore = Stem.find('_');
        const long Suffix =
            Underscore == std::string::npos ? 0 : std::strtol(Stem.c_str() + Underscore + 1, nullptr, 10);
        Backups.push_back({Stem.substr(0, Underscore), Suffix, Entry.path()});
    }
    std::sort(Backups.begin(), Backups.end());
    return Backups;
}

/** The name for Log's next backup: its stamp, with a suffix above those of the backups of the same second, so
 *  that it sorts after them. */
fs::path NextBackupName(const fs::path& Log, const std::vector<FBackup>& Backups)
{
    const std::string Stamp = StampOf(Log);
    long Suffix = 0;
    for (const FBackup& Backup : Backups)
    {
        Suffix = Backup.Stamp == Stamp ? std::max(Suffix, Backup.Suffix + 1) : Suffix;
    }
    for (;; ++Suffix)
    {
        const fs::path Candidate =
            Log.parent_path() /
            (BackupPrefix(Log) + Stamp + (Suffix ? "_" + std::to_string(Suffix) : "") + Log.extension().string());
        std::error_code Error;
        if (!fs::exists(fs::symlink_status(Candidate, Error)))
        {
            return Candidate;
        }
    }
}

/** Moves a log with something in it out of the way and deletes the oldest backups beyond MaxBackups; false when the
 *  log is there and cannot be moved. */
bool KeepAsBackup(const fs::path& Log)
{
    std::error_code Error;
    if (!fs::is_regular_file(fs::symlink_status(Log, Error)) || fs::file_size(Log, Error) == 0)
    {
        return true;
    }
    const std::vector<FBackup> Backups = BackupsOf(Log);
    fs::rename(Log, NextBackupName(Log, Backups), Error);
    if (Error)
    {
        return false;
    }
    // The new backup is the newest: MaxBackups - 1 of the older ones stay.
    for (std::size_t I = 0; I + FOutputDeviceFile::MaxBackups <= Backups.size(); ++I)
    {
        fs::remove(Backups[I].Path, Error);
    }
    return true;
}
} // namespace

bool FOutputDeviceFile::Open(const FString& InFilename)
{
    // The log grows line by line: past the file size limit its lines are lost, and the program carries on.
    fenwold::engine::IgnoreFileSizeSignal();
    const fs::path Log(InFilename.ToStdString());
    std::error_code Error;
    fs::create_directories(Log.parent_path(), Error);
    File.open(Log, std::ios::out | (KeepAsBackup(Log) ? std::ios::trunc : std::ios::app));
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
