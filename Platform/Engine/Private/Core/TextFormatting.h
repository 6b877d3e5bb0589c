// Text helpers shared by the layer's string, log and config code.
#pragma once

#include "Containers/UnrealString.h"

#include <cstdarg>
#include <string>

namespace fenwold::engine
{
/** The printf-style format filled from Args, as FString::Printf fills it. */
FString FormatVa(const TCHAR* Format, va_list Args);

/** When Text is wrapped in double quotes, writes what is between them to Out, with \n read as a line break and a
 *  backslash taking the next character as it is, and returns true; otherwise returns false. */
bool UnquoteText(const std::string& Text, std::string& Out);
} // namespace fenwold::engine
