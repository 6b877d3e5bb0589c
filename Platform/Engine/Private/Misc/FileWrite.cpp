#include "Misc/FileWrite.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fenwold::engine
{
namespace
{
std::string ReasonFor(int Error)
{
    return std::generic_category().message(Error);
}

/** Writes every byte, syncs and closes Fd (closed whatever happens); empty, or the reason. */
std::string WriteAllAndClose(int Fd, std::string_view Bytes)
{
    std::string Reason;
    for (std::size_t Done = 0; Done < Bytes.size() && Reason.empty();)
    {
        const ssize_t Written = ::write(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (Written > 0)
        {
            Done += static_cast<std::size_t>(Written);
        }
        else if (Written == 0)
        {
            Reason = "the file takes no more bytes";
        }
        else if (errno != EINTR)
        {
            Reason = ReasonFor(errno);
        }
    }
    // A full disk or a remote file system may report a lost write only here.
    if (Reason.empty() && ::fsync(Fd) != 0)
    {
        Reason = ReasonFor(errno);
    }
    if (::close(Fd) != 0 && Reason.empty())
    {
        Reason = ReasonFor(errno);
    }
    return Reason;
}

/** A new file beside Target that no other writer uses; -1 with errno when none can be made. */
int CreateBeside(const std::string& Target, std::string& OutPath)
{
    static std::atomic<unsigned> Counter{0};
    for (int Attempt = 0; Attempt < 100; ++Attempt)
    {
        OutPath = Target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++);
        const int Fd = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (Fd >= 0 || errno != EEXIST)
        {
            return Fd;
        }
    }
    return -1;
}

/** The file a write to Path means: the end of its links, or Path itself. */
std::string FileBehind(const std::string& Path, std::error_code& Error)
{
    if (!std::filesystem::is_symlink(Path, Error))
    {
        Error.clear();
        return Path;
    }
    return std::filesystem::weakly_canonical(Path, Error).string();
}
} // namespace

void IgnoreFileSizeSignal()
{
    static std::once_flag Once;
    std::call_once(Once,
                   []
                   {
                       struct sigaction Current = {};
                       if (sigaction(SIGXFSZ, nullptr, &Current) != 0 || (Current.sa_flags & SA_SIGINFO) != 0 ||
                           Current.sa_handler != SIG_DFL)
                       {
                           return;
                       }
                       struct sigaction Ignore = {};
                       Ignore.sa_handler = SIG_IGN;
                       sigemptyset(&Ignore.sa_mask);
                       sigaction(SIGXFSZ, &Ignore, nullptr);
                   });
}

ENewFile WriteNewFile(const std::string& Path, std::string_view Bytes, std::string& OutReason)
{
    IgnoreFileSizeSignal();
    // O_EXCL refuses any existing name, a dangling link included; O_NOFOLLOW says so twice.
    const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Fd < 0)
    {
        if (errno == EEXIST)
        {
            return ENewFile::NameTaken;
        }
        OutReason = ReasonFor(errno);
        return ENewFile::Failed;
    }
    OutReason = WriteAllAndClose(Fd, Bytes);
    if (OutReason.empty())
    {
        return ENewFile::Written;
    }
    ::unlink(Path.c_str());
    return ENewFile::Failed;
}

std::string ReplaceFile(const std::string& Path, std::string_view Bytes)
{
    IgnoreFileSizeSignal();
    std::error_code Error;
    const std::string Target = FileBehind(Path, Error);
    if (Error)
    {
        return Error.message();
    }
    struct stat Old = {};
    const bool bHadOld = ::stat(Target.c_str(), &Old) == 0;
    std::string Temporary;
    const int Fd = CreateBeside(Target, Temporary);
    if (Fd < 0)
    {
        return ReasonFor(errno);
    }
    if (bHadOld)
    {
        // The new file takes the old one's permissions; failing that it keeps the usual ones.
        ::fchmod(Fd, Old.st_mode & 07777);
    }
    std::string Reason = WriteAllAndClose(Fd, Bytes);
    if (Reason.empty() && ::rename(Temporary.c_str(), Target.c_str()) != 0)
    {
        Reason = ReasonFor(errno);
    }
    if (!Reason.empty())
    {
        ::unlink(Temporary.c_str());
    }
    return Reason;
}
} // namespace fenwold::engine
