// The watch over standard output: every byte still reaches it, and the watch knows whether the last line was left
// open, whichever way the bytes were written.
#include "OutputLineWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace fenwold::cli;

namespace
{
/** Standard output sent to a file for the fixture's life. */
class StandardOutputToFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // A file of its own: CTest runs the tests of this fixture in processes of their own at the same time.
        Path = testing::TempDir() + "fenwold-output-watch-XXXXXX";
        std::cout.flush();
        std::fflush(stdout);
        Saved = dup(STDOUT_FILENO);
        const int File = mkstemp(Path.data());
        ASSERT_GE(File, 0);
        dup2(File, STDOUT_FILENO);
        close(File);
    }
    void TearDown() override
    {
        std::cout.flush();
        std::fflush(stdout);
        dup2(Saved, STDOUT_FILENO);
        close(Saved);
        std::remove(Path.c_str());
    }
    std::string Written() const
    {
        std::cout.flush();
        std::fflush(stdout);
        std::ifstream In(Path, std::ios::binary);
        std::stringstream Text;
        Text << In.rdbuf();
        return Text.str();
    }

    std::string Path;
    int Saved = -1;
};

using OutputLineWatch = StandardOutputToFile;

void WriteRaw(const std::string& Text)
{
    ASSERT_EQ(write(STDOUT_FILENO, Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
}
} // namespace

TEST_F(OutputLineWatch, SeesALineLeftOpenByAnyWriter)
{
    const std::string Long = std::string(200000, 'x');
    const struct
    {
        const char* Name;
        std::function<void()> Write;
        std::string Text;
        bool bOpen;
    } Cases[] = {
        {"nothing", [] {}, "", false},
        {"printf without a line break", [] { std::printf("error is %d", 64); }, "error is 64", true},
        {"printf with one", [] { std::printf("width is %d\n", 1024); }, "width is 1024\n", false},
        {"the stream", [] { std::cout << "Values at 0 0 is 193 \nValue is 3"; }, "Values at 0 0 is 193 \nValue is 3",
         true},
        {"a raw write", [] { WriteRaw("device line\n"); }, "device line\n", false},
        {"more than a pipe holds", [&Long] { std::fwrite(Long.data(), 1, Long.size(), stdout); }, Long, true},
    };
    std::string Expected;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FOutputLineWatch Watch;
        Case.Write();
        EXPECT_EQ(Watch.Stop(), Case.bOpen);
        EXPECT_EQ(Watch.Stop(), Case.bOpen);
        Expected += Case.Text;
        EXPECT_EQ(Written(), Expected);
    }
}

TEST_F(OutputLineWatch, PutsTheRealOutputBackWhenItEnds)
{
    {
        FOutputLineWatch Watch;
        std::printf("inside");
    }
    std::printf(" and after\n");
    EXPECT_EQ(Written(), "inside and after\n");
}
