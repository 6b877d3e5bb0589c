#include "Misc/Paths.h"

#include <filesystem>
#include <system_error>

namespace
{
FString& ProjectDirectory()
{
    static FString* const Directory = new FString;
    return *Directory;
}
} // namespace

FString FPaths::ProjectDir()
{
    return ProjectDirectory();
}

void FPaths::SetProjectDir(const FString& Directory)
{
    FString Normal = Directory;
    if (!Normal.IsEmpty() && !Normal.EndsWith(TEXT("/")))
    {
        Normal += TEXT("/");
    }
    ProjectDirectory() = Normal;
}

bool FPaths::FileExists(const FString& Filename)
{
    std::error_code Error;
    return !Filename.IsEmpty() && std::filesystem::is_regular_file(Filename.ToStdString(), Error);
}

bool FPaths::DirectoryExists(const FString& Directory)
{
    std::error_code Error;
    return !Directory.IsEmpty() && std::filesystem::is_directory(Directory.ToStdString(), Error);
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
    if (bASlash && bBSlash)
    {
        return A + B.RightChop(1);
    }
    return bASlash || bBSlash ? A + B : A + TEXT("/") + B;
}

FString FPaths::GetCleanFilename(const FString& Path)
{
    int32 Slash = INDEX_NONE;
    Path.FindLastChar('/', Slash);
    return Path.RightChop(Slash + 1);
}

FString FPaths::GetBaseFilename(const FString& Path)
{
    const FString Clean = GetCleanFilename(Path);
    int32 Dot = INDEX_NONE;
    return Clean.FindLastChar('.', Dot) ? Clean.Left(Dot) : Clean;
}
