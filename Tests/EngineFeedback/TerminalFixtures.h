// Standard streams swapped for a pipe, a file or a pseudo-terminal while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

/** Points a file descriptor at another one until destroyed. */
class FRedirectedDescriptor
{
public:
    FRedirectedDescriptor(int Target, int Source) : Target(Target), Saved(dup(Target))
    {
        std::fflush(nullptr);
        dup2(Source, Target);
    }
    ~FRedirectedDescriptor()
    {
        std::fflush(nullptr);
        dup2(Saved, Target);
        close(Saved);
    }
    FRedirectedDescriptor(const FRedirectedDescriptor&) = delete;
    FRedirectedDescriptor& operator=(const FRedirectedDescriptor&) = delete;

private:
    int Target;
    int Saved;
};

/** A pipe whose read end holds what was written to it. */
struct FPipe
{
    int Read = -1;
    int Write = -1;
    explicit FPipe(const std::string& Contents = "")
    {
        int Ends[2];
        EXPECT_EQ(pipe(Ends), 0);
        Read = Ends[0];
        Write = Ends[1];
        EXPECT_EQ(write(Write, Contents.data(), Contents.size()), static_cast<ssize_t>(Contents.size()));
    }
    ~FPipe()
    {
        close(Read);
        close(Write);
    }
    /** What can be read now, without waiting. */
    std::string Drain() const { return DrainDescriptor(Read); }

    static std::string DrainDescriptor(int Descriptor)
    {
        fcntl(Descriptor, F_SETFL, fcntl(Descriptor, F_GETFL) | O_NONBLOCK);
        std::string Text;
        char Buffer[256];
        ssize_t Count;
        while ((Count = read(Descriptor, Buffer, sizeof(Buffer))) > 0)
        {
            Text.append(Buffer, static_cast<size_t>(Count));
        }
        return Text;
    }
};

/** A pseudo-terminal: the test types into the master side, the code under test reads and writes the slave. */
struct FPseudoTerminal
{
    int Master = -1;
    int Slave = -1;
    FPseudoTerminal()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(Master, 0);
        EXPECT_EQ(grantpt(Master), 0);
        EXPECT_EQ(unlockpt(Master), 0);
        Slave = open(ptsname(Master), O_RDWR | O_NOCTTY);
        EXPECT_GE(Slave, 0);
    }
    ~FPseudoTerminal()
    {
        close(Slave);
        close(Master);
    }
    /** Types the keys and waits for their echo, which the kernel writes asynchronously: left pending it could land
     *  in the middle of what the code under test writes. */
    void Type(const std::string& Keys)
    {
        EXPECT_EQ(write(Master, Keys.data(), Keys.size()), static_cast<ssize_t>(Keys.size()));
        Seen += ReadUntilQuiet();
    }
    /** The echo of what was typed and everything written to the terminal. */
    std::string Screen() { return Seen += ReadUntilQuiet(); }

private:
    std::string Seen;

    // The kernel hands data between the two sides from a work queue: read until the master has been quiet a while.
    std::string ReadUntilQuiet() const
    {
        std::string Text;
        char Buffer[256];
        pollfd Ready{Master, POLLIN, 0};
        while (poll(&Ready, 1, 100) > 0 && (Ready.revents & POLLIN) != 0)
        {
            const ssize_t Count = read(Master, Buffer, sizeof(Buffer));
            if (Count <= 0)
            {
                break;
            }
            Text.append(Buffer, static_cast<size_t>(Count));
        }
        return Text;
    }
};
