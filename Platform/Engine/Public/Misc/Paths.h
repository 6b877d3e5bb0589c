// Engine layer: project paths and file tests.
// [x] ProjectDir, ProjectContentDir, ProjectConfigDir, ProjectSavedDir, ProjectLogDir, GeneratedConfigDir,
//     ScreenShotDir (each an absolute path ending in '/'), FileExists, DirectoryExists, Combine, GetCleanFilename,
//     GetBaseFilename
// [ ] engine and plug-in directories, path normalisation
#pragma once

#include "Containers/UnrealString.h"

class FPaths
{
public:
    /** The folder that holds the project (its .uproject, Config/, Content/, Saved/), set by the engine's start-up. */
    static FString ProjectDir();
    static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
    static FString ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
    static FString ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
    static FString ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
    /** Where saved config files go: Saved/Config/ (the platform folder, Linux/, is below it). */
    static FString GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }
    /** Where pictures of the world go: Saved/Screenshots/Linux/. */
    static FString ScreenShotDir() { return ProjectSavedDir() + TEXT("Screenshots/Linux/"); }

    /** A regular file (or a link to one) exists at Filename. */
    static bool FileExists(const FString& Filename);
    static bool DirectoryExists(const FString& Directory);
    /** A + "/" + B, without doubling the separator. */
    static FString Combine(const FString& A, const FString& B);
    static FString GetCleanFilename(const FString& Path);
    static FString GetBaseFilename(const FString& Path);

    /** Called by the engine's start-up and shut-down. */
    static void SetProjectDir(const FString& Directory);
};
