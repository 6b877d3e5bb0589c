// fenwold: the command-line front end of the Fenwold project.
#include "CommandLine.h"
#include "GenerateCommand.h"
#include "Help.h"
#include "PlayCommand.h"
#include "ProjectSession.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Chosen before any output, as stdio would choose it: line by line on a terminal. Stdio chooses on first use, and
    // during a generate request standard output is a pipe (FOutputLineWatch).
    std::setvbuf(stdout, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    using namespace fenwold::cli;
    std::string Error;
    const std::optional<FCommandLine> CommandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), Error);
    if (!CommandLine)
    {
        std::cerr << "fenwold: " << Error << " (fenwold --help lists the commands)\n";
        return ExitBadInput;
    }
    switch (CommandLine->Command)
    {
    case ECommand::Generate:
        return RunGenerate(*CommandLine);
    case ECommand::Play:
        return RunPlay(*CommandLine);
    default:
        return RunHelp(*CommandLine);
    }
}
