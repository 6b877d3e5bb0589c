// fenwold --help, fenwold generate --help and fenwold play --help.
#pragma once

#include "CommandLine.h"

namespace fenwold::cli
{
/** Prints the usage of the command asked about (of both without one); generate's lists every generator setting with
 *  its default. 0, or 1 when the project cannot be loaded for the settings. */
int RunHelp(const FCommandLine& CommandLine);
} // namespace fenwold::cli
