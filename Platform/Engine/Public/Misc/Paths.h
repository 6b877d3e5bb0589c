// Engine layer: project paths and file tests.
// [x] BaseDir (absolute: the project's Binaries/Linux/, where the engine keeps a game's executable; it need not
//     exist), ProjectDir, ProjectContentDir, ProjectConfigDir, ProjectSavedDir, ProjectLogDir, GeneratedConfigDir,
//     ScreenShotDir (each relative to BaseDir, ending in '/'), IsRelative, ConvertRelativePathToFull (lexical:
//     "." and ".." collapsed), FileExists and DirectoryExists (relative paths resolved against BaseDir), Combine,
//     GetCleanFilename, GetBaseFilename
// [ ] engine and plug-in directories, backslashes and drive letters, symbolic links while collapsing ".."
#pragma once

#include "Containers/UnrealString.h"

class FPaths
{
public:
    /** The folder that relative paths start from, absolute and ending in '/'; empty before the engine's start-up,
     *  when relative paths stay relative to the working directory. */
    static FString BaseDir();
    /** The folder that holds the project (its .uproject, Config/, Content/, Saved/), as a path relative to BaseDir,
     *  so that paths saved from it keep working in a project that was moved or copied. Empty before start-up. */
    static FString ProjectDir();
    static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
    static FString ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
    static FString ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
    static FString ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
    /** Where saved config files go: Saved/Config/ (the platform folder, Linux/, is below it). */
    static FString GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }
    /** Where pictures of the world go: Saved/Screenshots/Linux/. */
    static FString ScreenShotDir() { return ProjectSavedDir() + TEXT("Screenshots/Linux/"); }

    /** True unless Path starts at the root ('/'); an empty path is relative. */
    static bool IsRelative(const FString& Path);
    /** Path made absolute against BaseDir (an absolute path is kept), with "." and ".." collapsed. */
    static FString ConvertRelativePathToFull(const FString& Path);
    static FString ConvertRelativePathToFull(const FString& BasePath, const FString& Path);

    /** A regular file (or a link to one) exists at Filename. */
    static bool FileExists(const FString& Filename);
    static bool DirectoryExists(const FString& Directory);
    /** A + "/" + B, without doubling the separator. */
    static FString Combine(const FString& A, const FString& B);
    static FString GetCleanFilename(const FString& Path);
    static FString GetBaseFilename(const FString& Path);

    /** Called by the engine's start-up with the project's absolute folder, and by its shut-down with none. */
    static void SetProjectDir(const FString& Directory);
};
