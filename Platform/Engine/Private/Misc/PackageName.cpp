/*
 * Turns a package name under /Game/ into an absolute file path in the project's content folder.
 * The name is checked part by part first, so ".." cannot lead out of that folder; a refused name
 * leaves OutFilename untouched.
 */
#include "Misc/PackageName.h"

#include "Misc/Paths.h"

namespace
{
const FString GamePrefix = TEXT("/Game/");

bool IsContentPackageName(const FString& PackageName)
{
    if (!PackageName.StartsWith(GamePrefix, ESearchCase::CaseSensitive) || PackageName.Len() == GamePrefix.Len())
    {
        return false;
    }
    FString Part;
    // The added slash ends the last part, so the loop checks it too. "/Game/Maps/" becomes
    // "Maps//" and is refused for its empty part.
    const FString Rest = PackageName.RightChop(GamePrefix.Len()) + TEXT("/");
    for (int32 I = 0; I < Rest.Len(); ++I)
    {
        const TCHAR C = Rest[I];
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (C == '\\' || static_cast<unsigned char>(C) < 0x20)
        {
            return false;
        }
        if (C != '/')
        {
            Part += C;
            continue;
        }
        if (Part.IsEmpty() || Part.Equals(TEXT(".")) || Part.Equals(TEXT("..")))
        {
            return false;
        }
        Part.Empty();
    }
    return true;
}
} // namespace

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
                                                       const FString& InExtension)
{
    if (!IsContentPackageName(InLongPackageName))
    {
        return false;
    }
    OutFilename = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir() +
                                                    InLongPackageName.RightChop(GamePrefix.Len()) + InExtension);
    return true;
}
