// How a run of a program ended, for tests that start the fenwold program.
#pragma once

#include <string>

/** The exit status (-1 when the program did not exit) and what it wrote to standard output and standard error. */
struct FRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
};
