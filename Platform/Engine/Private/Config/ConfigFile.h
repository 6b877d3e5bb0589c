// One config file: the merged values of its layers, and the saved layer that Flush writes.
#pragma once

#include "Containers/UnrealString.h"

#include <string>
#include <vector>

class FConfigFile
{
public:
    struct FEntry
    {
        FString Key;
        FString Value;
        FString SourceFile;
        int32 Line = 0;
    };
    struct FSection
    {
        FString Name;
        std::vector<FEntry> Entries;
    };

    FConfigFile(FString InDefaultPath, FString InSavedPath);

    /** Reads the default file, then the saved file over it; missing files are empty. */
    void Load();
    bool Write();

    const FSection* FindSection(const FString& Section) const;
    /** The last value of Key (a plain key has one). */
    const FEntry* FindEntry(const FString& Section, const FString& Key) const;
    void Set(const FString& Section, const FString& Key, const FString& Value);

    bool bDirty = false;

private:
    void Parse(const FString& Path, bool bSavedLayer);
    void Apply(std::vector<FSection>& Layer, const FString& Section, TCHAR Op, const FEntry& Entry);

    FString DefaultPath;
    FString SavedPath;
    std::vector<FSection> Merged;
    /** Entries whose Key keeps its array operator ('+', '.', '-', '!') in front, for writing back. */
    std::vector<FSection> Saved;
};
