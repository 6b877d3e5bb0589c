#include "OutputLineWatch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace fenwold::cli
{
namespace
{
void FlushStandardOutput()
{
    std::cout.flush();
    std::fflush(stdout);
}

/** False once the real output refuses bytes (a closed pipe); what follows is then dropped. */
bool WriteAll(int File, const char* Bytes, ssize_t Size)
{
    while (Size > 0)
    {
        const ssize_t Written = write(File, Bytes, static_cast<size_t>(Size));
        if (Written < 0 && errno == EINTR)
        {
            continue;
        }
        if (Written <= 0)
        {
            return false;
        }
        Bytes += Written;
        Size -= Written;
    }
    return true;
}
} // namespace

FOutputLineWatch::FOutputLineWatch()
{
    FlushStandardOutput();
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
    {
        return;
    }
    RealOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (RealOutput < 0 || dup2(Pipe[1], STDOUT_FILENO) < 0)
    {
        if (RealOutput >= 0)
        {
            close(RealOutput);
        }
        RealOutput = -1;
        close(Pipe[0]);
        close(Pipe[1]);
        return;
    }
    // Standard output is now the pipe's only writing end, so the forwarder sees the end when Stop replaces it.
    close(Pipe[1]);
    PipeOutput = Pipe[0];
    Forwarder = std::thread(&FOutputLineWatch::Forward, this, PipeOutput, RealOutput);
}

FOutputLineWatch::~FOutputLineWatch()
{
    Stop();
}

bool FOutputLineWatch::Stop()
{
    if (RealOutput >= 0)
    {
        FlushStandardOutput();
        dup2(RealOutput, STDOUT_FILENO);
        Forwarder.join();
        close(RealOutput);
        close(PipeOutput);
        RealOutput = -1;
        PipeOutput = -1;
    }
    return LastByte != '\n';
}

void FOutputLineWatch::Forward(int From, int To)
{
    // Ctrl-C is the request's cancel button: it belongs to the thread that polls for it.
    sigset_t All;
    sigfillset(&All);
    pthread_sigmask(SIG_BLOCK, &All, nullptr);
    bool bWriting = true;
    char Buffer[4096];
    for (;;)
    {
        const ssize_t Read = read(From, Buffer, sizeof Buffer);
        if (Read < 0 && errno == EINTR)
        {
            continue;
        }
        if (Read <= 0)
        {
            return;
        }
        bWriting = bWriting && WriteAll(To, Buffer, Read);
        LastByte = Buffer[Read - 1];
    }
}
} // namespace fenwold::cli
