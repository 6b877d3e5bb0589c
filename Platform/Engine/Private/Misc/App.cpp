#include "Misc/App.h"

#include <cstring>

/** Replaced by the primary game module's definition. */
__attribute__((weak)) TCHAR GInternalProjectName[64] = "";

void FApp::SetProjectName(const TCHAR* InProjectName)
{
    std::strncpy(GInternalProjectName, InProjectName ? InProjectName : "", sizeof(GInternalProjectName) - 1);
    GInternalProjectName[sizeof(GInternalProjectName) - 1] = '\0';
}
