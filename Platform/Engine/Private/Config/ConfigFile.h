// One config file: the merged values of its layers, and the saved file's lines, which Write puts back with the keys
// that were set rewritten and every other line (comments, blank lines, other sections, lines it cannot read) where it
// stood.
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

    /** Reads the default file, then the saved file over it; missing files are empty. A file that is there but
     *  cannot be read is reported, and the saved one is then never written over. */
    void Load();
    /** Writes the saved file whole beside the old one, then renames it over, so that a failure leaves the old file as
     *  it was; false, after an error line on LogConfig, when it cannot. */
    bool Write();

    const FSection* FindSection(const FString& Section) const;
    /** The last value of Key (a plain key has one). */
    const FEntry* FindEntry(const FString& Section, const FString& Key) const;
    /** Replaces every value of Key in Section: its first line in the saved file takes the new value and its other
     *  lines go; a new key follows the section's last line, a new section ends the file. */
    void Set(const FString& Section, const FString& Key, const FString& Value);

    bool bDirty = false;

private:
    /** A line of the saved file, as read or as Set wrote it. */
    struct FSavedLine
    {
        /** Without the newline; a CR of a CRLF file stays. */
        std::string Text;
        /** Whether the line falls under a well-formed section header (the header's own line included). */
        bool bInSection = false;
        FString Section;
        /** The entry's key with its array operator ('+', '.', '-', '!') in front; empty for other lines. */
        FString Key;
        FString Value;
        /** Neither blank nor a comment. */
        bool bContent = false;
    };

    void Parse(const FString& Path, bool bSavedLayer);
    void Apply(std::vector<FSection>& Layer, const FString& Section, TCHAR Op, const FEntry& Entry);
    /** Where a new key of Section goes: after the section's last line that is neither blank nor a comment. */
    std::size_t InsertionPoint(const FString& Section);
    std::string NewLine(const std::string& Text) const;

    FString DefaultPath;
    FString SavedPath;
    std::vector<FSection> Merged;
    std::vector<FSavedLine> SavedLines;
    bool bSavedCrlf = false;
    /** The saved file is there but could not be read: writing it would lose what it holds. */
    bool bSavedUnreadable = false;
};
