/*
 * Holds the project folder for the whole process and resolves, joins and splits paths. Relative
 * paths are taken from BaseDir, which lies inside the project, so SetProjectDir has to run first;
 * until then BaseDir is empty and a relative path stays relative.
 */
#include "Misc/Paths.h"

#include <filesystem>
#include <system_error>

namespace
{
/** The project's absolute folder, ending in '/'; empty while no project is started. */
FString& ProjectDirectory()
{
    // Allocated once and never freed, so paths can still be asked for during static destruction.
    static FString* const Directory = new FString;
    return *Directory;
}

/** The engine runs a game from the project's Binaries/<Platform>/ folder; the project lies two folders up. */
const TCHAR* const BaseDirInProject = TEXT("Binaries/Linux/");
// This cancels out BaseDir: "/p/Binaries/Linux/../../" collapses to "/p/". ProjectDir returns it
// as it stands, so it has meaning only relative to BaseDir.
const TCHAR* const ProjectDirFromBase = TEXT("../../");

std::string Resolved(const FString& Path)
{
    return FPaths::ConvertRelativePathToFull(Path).ToStdString();
}
} // namespace

FString FPaths::BaseDir()
{
    const FString& Project = ProjectDirectory();
    return Project.IsEmpty() ? FString() : Project + BaseDirInProject;
}

FString FPaths::ProjectDir()
{
    return ProjectDirectory().IsEmpty() ? FString() : FString(ProjectDirFromBase);
}

void FPaths::SetProjectDir(const FString& Directory)
{
    FString Normal = Directory;
    // BaseDir appends to this folder directly and needs the slash. An empty folder must stay
    // empty, since "/" would count as a started project.
    if (!Normal.IsEmpty() && !Normal.EndsWith(TEXT("/")))
    {
        Normal += TEXT("/");
    }
    ProjectDirectory() = Normal;
}

bool FPaths::IsRelative(const FString& Path)
{
    return !Path.StartsWith(TEXT("/"));
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
    return ConvertRelativePathToFull(BaseDir(), Path);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& Path)
{
    const FString Joined = IsRelative(Path) ? Combine(BasePath, Path) : Path;
    // The collapse works on the text alone: the path need not exist, and links are not followed.
    FString Full(std::filesystem::path(Joined.ToStdString()).lexically_normal().string());
    // A folder stays a folder: "a/.." and "./" lose their separator in the collapse.
    if (Joined.EndsWith(TEXT("/")) && !Full.EndsWith(TEXT("/")))
    {
        Full += TEXT("/");
    }
    return Full;
}

bool FPaths::FileExists(const FString& Filename)
{
    std::error_code Error;
    return !Filename.IsEmpty() && std::filesystem::is_regular_file(Resolved(Filename), Error);
}

bool FPaths::DirectoryExists(const FString& Directory)
{
    std::error_code Error;
    // An empty name would resolve to BaseDir itself, so it is refused first. With the error code,
    // a failed lookup gives false instead of throwing.
    return !Directory.IsEmpty() && std::filesystem::is_directory(Resolved(Directory), Error);
}

FString FPaths::Combine(const FString& A, const FString& B)
{
    if (A.IsEmpty())
    {
        return B;
    }
    if (B.IsEmpty())
    {
        return A;
    }
    const bool bASlash = A.EndsWith(TEXT("/"));
    const bool bBSlash = B.StartsWith(TEXT("/"));
    // "a/" and "/b" give "a/b": one of the two slashes is dropped.
    if (bASlash && bBSlash)
    {
        return A + B.RightChop(1);
    }
    return bASlash || bBSlash ? A + B : A + TEXT("/") + B;
}

FString FPaths::GetCleanFilename(const FString& Path)
{
    int32 Slash = INDEX_NONE;
    // Without a slash the index is -1, so the cut starts at 0 and keeps the whole path.
    Path.FindLastChar('/', Slash);
    return Path.RightChop(Slash + 1);
}

FString FPaths::GetBaseFilename(const FString& Path)
{
    const FString Clean = GetCleanFilename(Path);
    int32 Dot = INDEX_NONE;
    // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty name.
    return Clean.FindLastChar('.', Dot) ? Clean.Left(Dot) : Clean;
}
