#include "Config/ConfigFile.h"

#include "Core/TextFormatting.h"

#include "Logging/LogMacros.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

namespace
{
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

FString Unquoted(const FString& Value)
{
    std::string Out;
    return UE::Private::UnquoteText(Value.ToStdString(), Out) ? FString(std::move(Out)) : Value;
}

/** Quoted when a raw value would not read back the same. */
FString Written(const FString& Value)
{
    const std::string& Text = Value.ToStdString();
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

void FConfigFile::Load()
{
    Parse(DefaultPath, false);
    Parse(SavedPath, true);
}

void FConfigFile::Parse(const FString& Path, bool bSavedLayer)
{
    std::ifstream In(Path.ToStdString(), std::ios::binary);
    if (!In)
    {
        return;
    }
    std::string Line;
    FString Section;
    bool bHasSection = false;
    for (int32 LineNumber = 1; std::getline(In, Line); ++LineNumber)
    {
        if (LineNumber == 1 && Line.rfind("\xEF\xBB\xBF", 0) == 0)
        {
            Line.erase(0, 3);
        }
        const FString Text = FString(Line).TrimStartAndEnd();
        if (Text.IsEmpty() || Text[0] == ';' || Text[0] == '#')
        {
            continue;
        }
        if (Text[0] == '[')
        {
            bHasSection = Text.EndsWith(TEXT("]")) && Text.Len() > 2;
            Section = bHasSection ? Text.Mid(1, Text.Len() - 2).TrimStartAndEnd() : FString();
            UE_CLOG(!bHasSection, LogConfig, Warning, TEXT("%s:%d: malformed section line ignored: %s"), *Path,
                    LineNumber, *Text);
            continue;
        }
        int32 Equals = INDEX_NONE;
        const bool bHasEquals = Text.FindChar('=', Equals);
        const TCHAR Op = IsArrayOp(Text[0]) ? Text[0] : '\0';
        const FString Key = bHasEquals ? Text.Left(Equals).RightChop(Op ? 1 : 0).TrimStartAndEnd() : FString();
        if (!bHasSection || Key.IsEmpty())
        {
            UE_LOG(LogConfig, Warning, TEXT("%s:%d: malformed line ignored: %s"), *Path, LineNumber, *Text);
            continue;
        }
        const FEntry Entry{Key, Unquoted(Text.RightChop(Equals + 1).TrimStartAndEnd()), Path, LineNumber};
        Apply(Merged, Section, Op, Entry);
        if (bSavedLayer)
        {
            FEntry SavedEntry = Entry;
            SavedEntry.Key = Op ? FString() + Op + Key : Key;
            SectionIn(Saved, Section).Entries.push_back(SavedEntry);
        }
    }
}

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
        std::erase_if(Entries, SameKey);
        Entries.push_back(Entry);
        break;
    }
}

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
    const FEntry Entry{Key, Value, FString(), 0};
    Apply(Merged, Section, '\0', Entry);
    std::vector<FEntry>& SavedEntries = SectionIn(Saved, Section).Entries;
    const auto ForKey = [&](const FEntry& E)
    {
        const bool bOp = !E.Key.IsEmpty() && IsArrayOp(E.Key[0]);
        return (bOp ? E.Key.RightChop(1) : E.Key) == Key;
    };
    int32 Matching = 0;
    bool bSame = false;
    for (const FEntry& Existing : SavedEntries)
    {
        if (ForKey(Existing))
        {
            ++Matching;
            bSame = Existing.Key == Key && Existing.Value.Equals(Value);
        }
    }
    const bool bChanged = !(Matching == 1 && bSame);
    std::erase_if(SavedEntries, ForKey);
    SavedEntries.push_back(Entry);
    bDirty |= bChanged;
}

bool FConfigFile::Write()
{
    std::ostringstream Out;
    for (const FSection& Section : Saved)
    {
        if (Section.Entries.empty())
        {
            continue;
        }
        Out << (Out.tellp() > 0 ? "\n" : "") << '[' << *Section.Name << "]\n";
        for (const FEntry& Entry : Section.Entries)
        {
            Out << *Entry.Key << '=' << *Written(Entry.Value) << '\n';
        }
    }
    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(SavedPath.ToStdString()).parent_path(), Error);
    std::ofstream File(SavedPath.ToStdString(), std::ios::binary | std::ios::trunc);
    File << Out.str();
    File.close();
    if (!File)
    {
        UE_LOG(LogConfig, Warning, TEXT("Could not write %s"), *SavedPath);
        return false;
    }
    bDirty = false;
    return true;
}
