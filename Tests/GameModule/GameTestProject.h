// One temporary project per test program, and the engine started on it once: the game mode looks its pawn
// Blueprint up once per process, so every test sees the result of that one start.
#pragma once

#include "EngineLayer/LogCapture.h"

#include <filesystem>
#include <string>

class UWorld;

namespace GameTest
{
/** The project folder: the repository's input mappings, the pawn Blueprint when the program is built with it (or a
 *  Blueprint of a plain actor in its place), and
 *  the map "/Game/Maps/Flat" (a flat landscape at Z = 0 from -2000 to 2000, a player start at (0, 0, 100)). */
const std::filesystem::path& ProjectDir();
void WriteProjectFile(const std::string& RelativePath, const std::string& Contents);
/** Every log line since just before the engine started. */
const fenwold::engine::testing::FLogCapture& StartupLog();
/** The flat map, opened into a new world; play has not begun. */
UWorld* OpenFlatMap();
} // namespace GameTest
