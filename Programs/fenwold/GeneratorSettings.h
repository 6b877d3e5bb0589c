// The generator's settings as the command line names them: its editable reflected properties.
#pragma once

#include <iosfwd>
#include <string>

class UGrassRendering;

namespace fenwold::cli
{
/** Sets the property Name of Generator from Value written as config files write it. False, with Error and the
 *  property as it was, for a name that is no editable property, a value that does not read as one, or a number that
 *  is not finite in its type's range (NaN, infinity, a float beyond 3.4e38). */
bool ApplySetting(UGrassRendering& Generator, const std::string& Name, const std::string& Value, std::string& Error);

/** One line per setting: its name, type and default, marked when no operation reads it. */
void PrintSettings(std::ostream& Out);
} // namespace fenwold::cli
