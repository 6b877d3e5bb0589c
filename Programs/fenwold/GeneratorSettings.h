// The generator's settings as the command line names them: its editable reflected properties.
#pragma once

#include <iosfwd>
#include <string>

class UGrassRendering;

namespace fenwold::cli
{
/** Sets the property Name of Generator from Value written as config files write it. False, with Error, for a name
 *  that is no editable property or a value that does not read as one. */
bool ApplySetting(UGrassRendering& Generator, const std::string& Name, const std::string& Value, std::string& Error);

/** One line per setting: its name, type and default. */
void PrintSettings(std::ostream& Out);
} // namespace fenwold::cli
