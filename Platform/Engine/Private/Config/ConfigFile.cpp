/*
 * Merges a default and a saved ini file into one set of sections, and edits the saved one with
 * little disturbance. Load() applies both layers in turn to Merged, which lookups read, and keeps
 * the saved file's lines as raw text. Set() changes Merged and the matching saved lines together.
 * Write() puts the lines back, so comments, order and unrecognized lines survive.
 */
#include "Config/ConfigFile.h"

#include "Core/TextFormatting.h"

#include "Logging/LogMacros.h"
#include "Misc/FileWrite.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

namespace
{
// Finds the section or appends an empty one. The reference holds only until another section is
// added to the layer.
FConfigFile::FSection& SectionIn(std::vector<FConfigFile::FSection>& Layer, const FString& Name)
{
    for (FConfigFile::FSection& Section : Layer)
    {
        if (Section.Name == Name)
        {
            return Section;
        }
    }
    Layer.push_back({Name, {}});
    return Layer.back();
}

bool IsArrayOp(TCHAR C)
{
    return C == '+' || C == '.' || C == '-' || C == '!';
}

bool IsBlank(const std::string& Line)
{
    // An empty line counts as blank, and so does a lone carriage return from a CRLF file. The cast
    // is needed because isspace is undefined for negative values.
    return std::all_of(Line.begin(), Line.end(), [](char C) { return std::isspace(static_cast<unsigned char>(C)); });
}

enum class ERead
{
    Read,
    Missing,
    Failed,
};

// Tells a missing file, which is normal, from one that exists but cannot be read, which later
// blocks writing.
ERead ReadWholeFile(const std::string& Path, std::string& Out, std::string& OutReason)
{
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
        {
            return ERead::Missing;
        }
        OutReason = std::generic_category().message(errno);
        return ERead::Failed;
    }
    char Buffer[16384];
    for (;;)
    {
        // Zero marks the end of the file; a read interrupted by a signal (EINTR) is tried again.
        const ssize_t Got = ::read(Fd, Buffer, sizeof(Buffer));
        if (Got > 0)
        {
            Out.append(Buffer, static_cast<std::size_t>(Got));
        }
        else if (Got == 0 || errno != EINTR)
        {
            // The reason doubles as the failure flag, so it must be empty at a normal end.
            OutReason = Got == 0 ? std::string() : std::generic_category().message(errno);
            break;
        }
    }
    ::close(Fd);
    return OutReason.empty() ? ERead::Read : ERead::Failed;
}

FString Unquoted(const FString& Value)
{
    std::string Out;
    // Text that UnquoteText() does not accept is kept as it is.
    return fenwold::engine::UnquoteText(Value.ToStdString(), Out) ? FString(std::move(Out)) : Value;
}

/** Quoted when a raw value would not read back the same. */
FString Written(const FString& Value)
{
    const std::string& Text = Value.ToStdString();
    // Parsing trims values and works by line, so outer whitespace and newlines would be lost
    // without quotes, and a leading quote would be taken for quoting. An empty value needs none.
    const bool bNeedsQuotes =
        !Text.empty() &&
        (Text.front() == '"' || std::isspace(static_cast<unsigned char>(Text.front())) ||
         std::isspace(static_cast<unsigned char>(Text.back())) || Text.find('\n') != std::string::npos);
    if (!bNeedsQuotes)
    {
        return Value;
    }
    std::string Out = "\"";
    for (const char C : Text)
    {
        // Backslashes are escaped only inside quotes; a plain value such as a\b is written raw. A
        // value of a space followed by a"b becomes " a\"b".
        if (C == '"' || C == '\\')
        {
            Out += '\\';
        }
        Out += C == '\n' ? std::string("\\n") : std::string(1, C);
    }
    return FString(Out + "\"");
}
} // namespace

FConfigFile::FConfigFile(FString InDefaultPath, FString InSavedPath)
    : DefaultPath(std::move(InDefaultPath)), SavedPath(std::move(InSavedPath))
{
}

// Defaults come first so that the saved layer can replace, extend or remove their values. Both
// calls add to what is held, so this is meant to run once per object.
void FConfigFile::Load()
{
    Parse(DefaultPath, false);
    Parse(SavedPath, true);
}

void FConfigFile::Parse(const FString& Path, bool bSavedLayer)
{
    std::string Contents;
    std::string Reason;
    switch (ReadWholeFile(Path.ToStdString(), Contents, Reason))
    {
    case ERead::Missing:
        return;
    case ERead::Failed:
        UE_LOG(LogConfig, Error, TEXT("Could not read %s: %s"), *Path, Reason.c_str());
        // Only the saved layer matters here, since that is the file Write() would replace.
        bSavedUnreadable |= bSavedLayer;
        return;
    case ERead::Read:
        break;
    }
    std::istringstream In(Contents);
    std::string Line;
    FString Section;
    bool bHasSection = false;
    for (int32 LineNumber = 1; std::getline(In, Line); ++LineNumber)
    {
        // Takes the raw line before anything is stripped, so a byte order mark or carriage return
        // is written back as it was.
        FSavedLine Saved{Line, false, FString(), FString(), FString(), true};
        if (LineNumber == 1)
        {
            // The first line of the saved file decides the line ending given to lines added later.
            bSavedCrlf = bSavedLayer && !Line.empty() && Line.back() == '\r';
            // The UTF-8 byte order mark would otherwise hide a section bracket or key at the start
            // of the file.
            if (Line.rfind("\xEF\xBB\xBF", 0) == 0)
            {
                Line.erase(0, 3);
            }
        }
        const FString Text = FString(Line).TrimStartAndEnd();
        if (Text.IsEmpty() || Text[0] == ';' || Text[0] == '#')
        {
            Saved.bContent = false;
        }
        else if (Text[0] == '[')
        {
            // A malformed header ends the current section, so the keys below it are ignored rather
            // than added to the section before. Empty brackets count as malformed.
            bHasSection = Text.EndsWith(TEXT("]")) && Text.Len() > 2;
            Section = bHasSection ? Text.Mid(1, Text.Len() - 2).TrimStartAndEnd() : FString();
            UE_CLOG(!bHasSection, LogConfig, Warning, TEXT("%s:%d: malformed section line ignored: %s"), *Path,
                    LineNumber, *Text);
        }
        else
        {
            int32 Equals = INDEX_NONE;
            const bool bHasEquals = Text.FindChar('=', Equals);
            const TCHAR Op = IsArrayOp(Text[0]) ? Text[0] : '\0';
            // The line +Paths=a gives operator + and key Paths. A line without an equals sign, or
            // with nothing left before it, has no key and is ignored.
            const FString Key = bHasEquals ? Text.Left(Equals).RightChop(Op ? 1 : 0).TrimStartAndEnd() : FString();
            if (!bHasSection || Key.IsEmpty())
            {
                UE_LOG(LogConfig, Warning, TEXT("%s:%d: malformed line ignored: %s"), *Path, LineNumber, *Text);
            }
            else
            {
                const FEntry Entry{Key, Unquoted(Text.RightChop(Equals + 1).TrimStartAndEnd()), Path, LineNumber};
                Apply(Merged, Section, Op, Entry);
                // The operator stays in the saved key, so Set() can tell an array line from a
                // plain one.
                Saved.Key = Op ? FString() + Op + Key : Key;
                Saved.Value = Entry.Value;
            }
        }
        // Default lines are not kept, because only the saved file is ever written. Ignored lines
        // are kept too, with an empty key.
        if (bSavedLayer)
        {
            Saved.bInSection = bHasSection;
            Saved.Section = Section;
            SavedLines.push_back(std::move(Saved));
        }
    }
}

// Plus adds a value unless the key already has it, dot always adds, minus removes every equal
// value, and an exclamation mark removes all values of the key. After +P=a, +P=a and .P=a the key
// holds a twice, and -P=a then removes both.
void FConfigFile::Apply(std::vector<FSection>& Layer, const FString& Section, TCHAR Op, const FEntry& Entry)
{
    std::vector<FEntry>& Entries = SectionIn(Layer, Section).Entries;
    const auto SameKey = [&](const FEntry& E) { return E.Key == Entry.Key; };
    const auto SameValue = [&](const FEntry& E) { return E.Key == Entry.Key && E.Value.Equals(Entry.Value); };
    switch (Op)
    {
    case '+':
        if (std::find_if(Entries.begin(), Entries.end(), SameValue) == Entries.end())
        {
            Entries.push_back(Entry);
        }
        break;
    case '.':
        Entries.push_back(Entry);
        break;
    case '-':
        std::erase_if(Entries, SameValue);
        break;
    case '!':
        std::erase_if(Entries, SameKey);
        break;
    default:
        // A plain assignment replaces all values of the key, including array entries from the
        // default layer.
        std::erase_if(Entries, SameKey);
        Entries.push_back(Entry);
        break;
    }
}

// The pointer leads into Merged, so a later Set() can invalidate it.
const FConfigFile::FSection* FConfigFile::FindSection(const FString& Section) const
{
    for (const FSection& Candidate : Merged)
    {
        if (Candidate.Name == Section)
        {
            return &Candidate;
        }
    }
    return nullptr;
}

const FConfigFile::FEntry* FConfigFile::FindEntry(const FString& Section, const FString& Key) const
{
    const FSection* Found = FindSection(Section);
    if (!Found)
    {
        return nullptr;
    }
    // Searched from the back, so the latest value wins when a key holds several.
    for (auto It = Found->Entries.rbegin(); It != Found->Entries.rend(); ++It)
    {
        if (It->Key == Key)
        {
            return &*It;
        }
    }
    return nullptr;
}

void FConfigFile::Set(const FString& Section, const FString& Key, const FString& Value)
{
    Apply(Merged, Section, '\0', FEntry{Key, Value, FString(), 0});
    const auto ForKey = [&](const FSavedLine& Line)
    {
        if (!Line.bInSection || Line.Key.IsEmpty() || !(Line.Section == Section))
        {
            return false;
        }
        // Array lines match as well, because a plain assignment takes the place of them all.
        return (IsArrayOp(Line.Key[0]) ? Line.Key.RightChop(1) : Line.Key) == Key;
    };
    int32 Matching = 0;
    bool bSame = false;
    for (const FSavedLine& Line : SavedLines)
    {
        if (ForKey(Line))
        {
            ++Matching;
            bSame = Line.Key == Key && Line.Value.Equals(Value);
        }
    }
    // One plain line with this value already says everything, so the file stays clean. With
    // several matches bSame reflects only the last one, hence the count. With no match a line is
    // added even if the default has the same value.
    if (Matching == 1 && bSame)
    {
        return;
    }
    const std::string Text = NewLine((Key + TEXT("=") + Written(Value)).ToStdString());
    const auto First = std::find_if(SavedLines.begin(), SavedLines.end(), ForKey);
    if (First == SavedLines.end())
    {
        // Needs its own statement before begin() is taken: InsertionPoint() can append lines,
        // which would invalidate the iterator.
        const std::size_t At = InsertionPoint(Section);
        SavedLines.insert(SavedLines.begin() + static_cast<std::ptrdiff_t>(At),
                          FSavedLine{Text, true, Section, Key, Value, true});
    }
    else
    {
        const std::size_t FirstIndex = static_cast<std::size_t>(First - SavedLines.begin());
        First->Text = Text;
        First->Key = Key;
        First->Value = Value;
        for (std::size_t I = SavedLines.size(); I-- > FirstIndex + 1;)
        {
            if (ForKey(SavedLines[I]))
            {
                SavedLines.erase(SavedLines.begin() + static_cast<std::ptrdiff_t>(I));
            }
        }
    }
    bDirty = true;
}

// Returns the index after the section's last header or key line, so blank lines and comments that
// follow stay below the new key. For a header at 0, a key at 1 and a blank at 2 the result is 2.
std::size_t FConfigFile::InsertionPoint(const FString& Section)
{
    // The line count stands for not found, as no index can equal it.
    std::size_t Last = SavedLines.size();
    for (std::size_t I = 0; I < SavedLines.size(); ++I)
    {
        const FSavedLine& Line = SavedLines[I];
        if (Line.bInSection && Line.bContent && Line.Section == Section)
        {
            Last = I;
        }
    }
    if (Last != SavedLines.size())
    {
        return Last + 1;
    }
    // Separates a new section from the text above, unless the file is empty or already ends in a
    // blank line.
    if (!SavedLines.empty() && !IsBlank(SavedLines.back().Text))
    {
        SavedLines.push_back(FSavedLine{NewLine(""), false, FString(), FString(), FString(), false});
    }
    SavedLines.push_back(FSavedLine{NewLine((TEXT("[") + Section + TEXT("]")).ToStdString()), true, Section, FString(),
                                    FString(), true});
    return SavedLines.size();
}

std::string FConfigFile::NewLine(const std::string& Text) const
{
    // getline removes the newline but leaves the carriage return, and Write() adds only the
    // newline, so added lines must carry their own.
    return bSavedCrlf ? Text + '\r' : Text;
}

bool FConfigFile::Write()
{
    // The lines held are incomplete after a failed read, and replacing the file with them would
    // destroy the rest.
    if (bSavedUnreadable)
    {
        UE_LOG(LogConfig, Error,
               TEXT("Could not write %s: it could not be read, and writing it would lose what it holds"), *SavedPath);
        return false;
    }
    std::string Text;
    for (const FSavedLine& Line : SavedLines)
    {
        Text += Line.Text;
        Text += '\n';
    }
    std::error_code Error;
    // Passing an error code keeps a failure from throwing; the code itself is not examined.
    std::filesystem::create_directories(std::filesystem::path(SavedPath.ToStdString()).parent_path(), Error);
    const std::string Reason = fenwold::engine::ReplaceFile(SavedPath.ToStdString(), Text);
    if (!Reason.empty())
    {
        UE_LOG(LogConfig, Error, TEXT("Could not write %s: %s"), *SavedPath, Reason.c_str());
        return false;
    }
    // Cleared only after success, so a failed write is tried again by the next flush while the
    // file stays cached.
    bDirty = false;
    return true;
}
