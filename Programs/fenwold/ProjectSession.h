// The steps every command shares: starting the engine on the project, opening its default map and reporting the
// picture it wrote.
#pragma once

#include "CoreMinimal.h"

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

/** Writes the configuration files left unwritten and stops the engine. Gives Status, or ExitFailed where a
 *  configuration file could not be written (its error is in the log). */
int StopEngine(int Status);

/** Prints Label and the picture's path and gives 0; without a picture, a line with Error on standard error and
 *  ExitFailed. */
int ReportPicture(const FString& Picture, const FString& Error, const char* Label);
} // namespace fenwold::cli
