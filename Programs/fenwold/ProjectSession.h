// The steps every command shares: starting the engine on the project and opening its default map.
#pragma once

#include <string>

class UWorld;

namespace fenwold::cli
{
constexpr int ExitFailed = 1;
constexpr int ExitBadInput = 2;

/** Starts the engine on the project folder; false after a line on standard error. */
bool StartEngine(const std::string& ProjectDir);

/** The project's default map, opened into a new world; null after a line on standard error. */
UWorld* OpenDefaultMap();
} // namespace fenwold::cli
