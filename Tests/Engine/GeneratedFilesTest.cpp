// The files a generate run writes (its picture, the saved configuration, the log) when the disk takes no more, and
// when several runs on one project write at the same time.
#include "ProgramRun.h"
#include "TemporaryProject.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The error code makes a missing directory yield an empty list instead of an exception. Sorting is
// needed because directory order is unspecified.
std::vector<std::string> NamesIn(const std::filesystem::path& Directory)
{
    std::vector<std::string> Names;
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Directory, Error))
    {
        Names.push_back(Entry.path().filename().string());
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}
} // namespace

// Runs the real program as child processes on a copied project, so that limits and signals affect
// the child and not the test. Start forks a child that waits at a shared pipe, RunTogether opens
// that gate for all of them at once, and Finish collects their output and status.
class GeneratedFiles : public testing::Test
{
protected:
    void SetUp() override { Temporary.CopyRepositoryProject(); }

    struct FChild
    {
        pid_t Pid = -1;
        int Out = -1;
        int Err = -1;
    };

    /** Starts `fenwold generate` on the project once every write end of the Release pipe is closed, under a file
     *  size limit of FileSizeLimit bytes (none when 0) with SIGXFSZ as a shell leaves it. Its output goes to pipes,
     *  which the limit does not cut short. */
    FChild Start(const int (&Release)[2], int FileSizeLimit) const
    {
        int Out[2];
        int Err[2];
        // With O_CLOEXEC the child's original pipe ends close at exec. The copies that dup2 makes
        // do not carry the flag, so the program keeps just its standard streams.
        EXPECT_EQ(pipe2(Out, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(Err, O_CLOEXEC), 0);
        const std::string Dir = Project.string();
        const pid_t Child = fork();
        if (Child == 0)
        {
            // The child inherited a write end too, and its own read would never reach the end
            // while that stayed open.
            close(Release[1]);
            char Byte;
            // Nothing is ever written to this pipe; read blocks until the last write end closes
            // and then returns 0, which starts the run.
            while (read(Release[0], &Byte, 1) > 0)
            {
            }
            dup2(open("/dev/null", O_RDONLY), 0);
            dup2(Out[1], 1);
            dup2(Err[1], 2);
            // An ignored signal stays ignored across exec, so the default is restored here in case
            // the test's own parent ignored it.
            signal(SIGXFSZ, SIG_DFL);
            if (FileSizeLimit > 0)
            {
                rlimit Limit{};
                getrlimit(RLIMIT_FSIZE, &Limit);
                // Lowering the soft limit is enough to make writes fail, and the hard limit is
                // left as it was.
                Limit.rlim_cur = static_cast<rlim_t>(FileSizeLimit);
                setrlimit(RLIMIT_FSIZE, &Limit);
            }
            execl(FENWOLD_PROGRAM, FENWOLD_PROGRAM, "generate", "--project", Dir.c_str(), static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit avoids running the test process's exit handlers
            // and flushing its copied buffers in the child.
            _exit(127);
        }
        // The parent has to drop its write ends, or reading the output would never reach its end.
        close(Out[1]);
        close(Err[1]);
        return {Child, Out[0], Err[0]};
    }
    /** Reads every child's output to its end and waits for them; a run ended by a signal has status -1. */
    static std::vector<FRun> Finish(const std::vector<FChild>& Children)
    {
        // Sized once up front because Into keeps pointers to the strings inside these elements,
        // and growing the vector would invalidate them.
        std::vector<FRun> Runs(Children.size());
        std::vector<pollfd> Open;
        std::vector<std::string*> Into;
        for (std::size_t I = 0; I < Children.size(); ++I)
        {
            Open.push_back({Children[I].Out, POLLIN, 0});
            Into.push_back(&Runs[I].Out);
            Open.push_back({Children[I].Err, POLLIN, 0});
            Into.push_back(&Runs[I].Err);
        }
        // Left counts the pipes still open, two per child. Reading them side by side keeps a child
        // from blocking on a full pipe while another is being read.
        for (std::size_t Left = Open.size(); Left > 0;)
        {
            poll(Open.data(), Open.size(), -1);
            for (std::size_t I = 0; I < Open.size(); ++I)
            {
                // poll skips negative descriptors and reports no events for them, so finished
                // pipes can stay in the list and indices still match Into.
                if (Open[I].fd < 0 || Open[I].revents == 0)
                {
                    continue;
                }
                char Buffer[4096];
                // A hang-up also counts as an event; any remaining data is read first, then a
                // result of 0 closes the pipe.
                const ssize_t Got = read(Open[I].fd, Buffer, sizeof(Buffer));
                if (Got > 0)
                {
                    Into[I]->append(Buffer, static_cast<std::size_t>(Got));
                }
                else
                {
                    close(Open[I].fd);
                    Open[I].fd = -1;
                    --Left;
                }
            }
        }
        // Waiting comes after the pipes are drained, since a child stuck on a full pipe would
        // never exit.
        for (std::size_t I = 0; I < Children.size(); ++I)
        {
            int Raw = 0;
            waitpid(Children[I].Pid, &Raw, 0);
            Runs[I].Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
        }
        return Runs;
    }
    /** Starts Count runs at the same moment and waits for them all. */
    std::vector<FRun> RunTogether(int Count, int FileSizeLimit) const
    {
        int Release[2];
        EXPECT_EQ(pipe2(Release, O_CLOEXEC), 0);
        std::vector<FChild> Children;
        for (int I = 0; I < Count; ++I)
        {
            Children.push_back(Start(Release, FileSizeLimit));
        }
        // The children have closed or will close their own copies, so closing the parent's write
        // end is what releases them.
        close(Release[0]);
        close(Release[1]);
        return Finish(Children);
    }
    FRun Run(int FileSizeLimit) const { return RunTogether(1, FileSizeLimit).front(); }

    /** The project sits in a folder of its own inside Root. */
    const FTemporaryProject Temporary{"fenwold-files-", "Project"};
    // Members are initialised in declaration order, so Temporary must stay above the two paths
    // taken from it.
    const std::filesystem::path Root = Temporary.Root();
    const std::filesystem::path Project = Temporary.Dir();
};

TEST_F(GeneratedFiles, APictureTheDiskCannotTakeIsOneErrorLineAndNoFile)
{
    // Room for the configuration and the log, not for the picture.
    const FRun Result = Run(16 * 1024);
    // The limit is 16384 bytes per file. Status 1 shows that the program handled the failed write
    // itself; being killed by the signal would give -1.
    ASSERT_EQ(Result.Status, 1) << Result.Err;
    const std::vector<std::string> Err = Lines(Result.Err);
    ASSERT_FALSE(Err.empty());
    EXPECT_EQ(Err.back(), "fenwold: no picture written: " +
                              (Project / "Saved/Screenshots/Linux/ScreenShot00000.png").string() + ": File too large");
    // Searching backwards from position 0 can match only at the start, so this counts lines that
    // begin with the prefix.
    EXPECT_EQ(
        std::count_if(Err.begin(), Err.end(), [](const std::string& Line) { return Line.rfind("fenwold:", 0) == 0; }),
        1);
    EXPECT_EQ(Result.Out.find("Picture:"), std::string::npos);
    // No partly written picture may remain.
    EXPECT_EQ(NamesIn(Project / "Saved/Screenshots/Linux"), std::vector<std::string>{});

    // The configuration fits under the limit, so it must be complete although the picture failed.
    const std::string Config = ReadAll(Project / "Saved/Config/Linux/TilloraConfig.ini");
    EXPECT_EQ(Config.rfind("[/Script/Tillora.GVar]\n", 0), 0u) << Config;
    EXPECT_NE(Config.find("\nmaxInstanceLimitLT=2000000\n"), std::string::npos) << Config;
}

TEST_F(GeneratedFiles, ASavedConfigurationTheDiskCannotTakeStaysAsItWas)
{
    const std::string Before = "; tuned by hand\n"
                               "[/Script/Tillora.GVar]\n"
                               "subSpaceMaxWidth=1000\n"
                               "\n"
                               "[/Script/Tillora.Other]\n"
                               "kept=1\n";
    std::filesystem::create_directories(Project / "Saved/Config/Linux");
    std::ofstream(Project / "Saved/Config/Linux/TilloraConfig.ini") << Before;

    // With 1024 bytes, the new configuration cannot be written in full. The old file must keep its
    // exact text, comment and foreign section included, and no temporary file may be left beside
    // it.
    const FRun Result = Run(1024);
    EXPECT_NE(Result.Status, -1) << Result.Err;
    EXPECT_EQ(ReadAll(Project / "Saved/Config/Linux/TilloraConfig.ini"), Before);
    EXPECT_EQ(NamesIn(Project / "Saved/Config/Linux"), std::vector<std::string>{"TilloraConfig.ini"});
    EXPECT_NE(Result.Err.find("LogConfig: Error: Could not write " +
                              (Project / "Saved/Config/Linux/TilloraConfig.ini").string() + ": File too large\n"),
              std::string::npos)
        << Result.Err;
}

TEST_F(GeneratedFiles, AConfigurationLeftUnwrittenFailsTheRunThatWroteItsPicture)
{
    // A folder where the saved configuration belongs cannot be read, so it is never written over.
    std::filesystem::create_directories(Project / "Saved/Config/Linux/TilloraConfig.ini");
    // A limit of 0 means none, so the picture succeeds and the failed configuration alone causes
    // status 1.
    const FRun Result = Run(0);
    EXPECT_EQ(Result.Status, 1) << Result.Err;
    EXPECT_NE(Result.Out.find("Picture:"), std::string::npos) << Result.Out;
    EXPECT_NE(Result.Err.find("LogConfig: Error: Could not write " +
                              (Project / "Saved/Config/Linux/TilloraConfig.ini").string()),
              std::string::npos)
        << Result.Err;
    // The folder is still a folder and still empty.
    EXPECT_EQ(NamesIn(Project / "Saved/Config/Linux/TilloraConfig.ini"), std::vector<std::string>{});
}

TEST_F(GeneratedFiles, RunsStartedTogetherEachWriteAPictureOfTheirOwn)
{
    std::set<std::string> Pictures;
    for (const FRun& Result : RunTogether(5, 0))
    {
        EXPECT_EQ(Result.Status, 0) << Result.Err;
        for (const std::string& Line : Lines(Result.Out))
        {
            if (Line.rfind("Picture:", 0) == 0)
            {
                // Keeps the path from the first slash on. The set drops duplicates, so five
                // entries mean that no two runs reported the same picture.
                Pictures.insert(Line.substr(Line.find('/')));
            }
        }
    }
    EXPECT_EQ(Pictures.size(), 5u);
    // The numbers run from 0 to 4 without gaps, so simultaneous runs neither overwrite each
    // other's file nor skip a number.
    EXPECT_EQ(NamesIn(Project / "Saved/Screenshots/Linux"),
              (std::vector<std::string>{"ScreenShot00000.png", "ScreenShot00001.png", "ScreenShot00002.png",
                                        "ScreenShot00003.png", "ScreenShot00004.png"}));
}
