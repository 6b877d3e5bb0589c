// fenwold play.
#pragma once

#include "CommandLine.h"

namespace fenwold::cli
{
/** Frames run when neither --frames nor the script says how many. */
constexpr int DefaultPlayFrames = 600;

/** Plays the project's game mode on its default map from an input script, prints the run and writes a picture of the
 *  pawn's path. The exit status: 0 when it ran and the picture was written, 1 when the project, map, game mode, pawn
 *  or picture failed, 2 for a bad script. */
int RunPlay(const FCommandLine& CommandLine);
} // namespace fenwold::cli
