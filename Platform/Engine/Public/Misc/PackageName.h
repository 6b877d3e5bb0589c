// Engine layer: package names and the files behind them.
// [x] TryConvertLongPackageNameToFilename for "/Game/..." (Content/...), with the name checked part by part
// [ ] other mount points ("/Engine/", plug-in content), converting back from file names
#pragma once

#include "Containers/UnrealString.h"

class FPackageName
{
public:
    /** "/Game/Dir/Name" to "<project>/Content/Dir/Name<InExtension>". False for a name outside "/Game/" or with an
     *  empty, "." or ".." part, a backslash or a control character, so that no name leads out of Content/. */
    static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
                                                    const FString& InExtension = FString());
};
