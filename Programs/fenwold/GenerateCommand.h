// fenwold generate and fenwold --help.
#pragma once

#include "CommandLine.h"

namespace fenwold::cli
{
/** Runs the generate request on the project's default map and writes its picture. The exit status: 0 when the
 *  request ran and the picture was written, 1 when the project, map or picture failed, 2 for a bad setting. */
int RunGenerate(const FCommandLine& CommandLine);

/** Prints the usage with every generator setting and its default; 0, or 1 when the project cannot be loaded. */
int RunHelp(const FCommandLine& CommandLine);
} // namespace fenwold::cli
