// Whether what the process wrote to standard output over a stretch of time ended in the middle of a line.
//
// The sampling library prints with printf, its kernels through the CUDA layer, and some of its lines have no line
// break; the front end only learns where its own text starts by seeing every byte. So while a watch runs, standard
// output is a pipe that a thread of the watch copies to the real one, keeping the last byte.
#pragma once

#include <thread>

namespace fenwold::cli
{
class FOutputLineWatch
{
public:
    /** Flushes standard output and starts passing it through the watch. When the pipe cannot be made, nothing is
     *  watched and Stop says no line was left open. */
    FOutputLineWatch();
    ~FOutputLineWatch();
    FOutputLineWatch(const FOutputLineWatch&) = delete;
    FOutputLineWatch& operator=(const FOutputLineWatch&) = delete;

    /** Flushes standard output, puts the real one back and waits until everything written has passed. True when
     *  something was written and its last byte was not a line break. Later calls give the same answer. */
    bool Stop();

private:
    /** The forwarder: copies From to To until every writing end of From is closed. */
    void Forward(int From, int To);

    /** The real standard output while watching, else -1. */
    int RealOutput = -1;
    int PipeOutput = -1;
    std::thread Forwarder;
    /** Written by the forwarder, read after it has ended. */
    char LastByte = '\n';
};
} // namespace fenwold::cli
