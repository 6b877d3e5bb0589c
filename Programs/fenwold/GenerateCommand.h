// fenwold generate.
#pragma once

#include "CommandLine.h"

namespace fenwold::cli
{
/** Runs the generate request on the project's default map and writes its picture. The exit status: 0 when the
 *  request ran and the picture was written, 1 when the project, map or picture failed, 2 for a bad setting. */
int RunGenerate(const FCommandLine& CommandLine);
} // namespace fenwold::cli
