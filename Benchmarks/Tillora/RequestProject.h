// A temporary copy of the project's content with a large map added, and the engine started against it.
#pragma once

#include "CoreMinimal.h"

#include <filesystem>

class UWorld;

class FRequestProject
{
public:
    /** The default map of the repository's project. */
    static constexpr const TCHAR* DefaultMap = TEXT("/Game/Maps/Meadow");
    /** A landscape of gentle hills from (-11000, -11000) to (11000, 11000), nothing else. */
    static constexpr const TCHAR* LargeMap = TEXT("/Game/Maps/Large");

    FRequestProject();
    ~FRequestProject();
    FRequestProject(const FRequestProject&) = delete;
    FRequestProject& operator=(const FRequestProject&) = delete;

    /** The map opened into a new world. */
    UWorld* Open(const TCHAR* Map) const;

private:
    std::filesystem::path Root;
};
