// Engine layer: application identity.
// [x] FApp::GetProjectName (GInternalProjectName, set by IMPLEMENT_PRIMARY_GAME_MODULE, else chosen at start-up)
#pragma once

#include "Containers/UnrealString.h"

/** The project's name; the primary game module defines it, programs without one get an empty name. */
extern TCHAR GInternalProjectName[64];

class FApp
{
public:
    static const TCHAR* GetProjectName() { return GInternalProjectName; }
    /** Used by the start-up when no primary game module named the project. */
    static void SetProjectName(const TCHAR* InProjectName);
};
