/*
 * Caches configuration files by the full path of their saved version and reads or changes values
 * in them. Find() resolves each request and loads a file on first use by base name. The typed
 * getters parse the stored text and leave the output alone on failure; the setters format text and
 * pass it to SetString(). Changes stay in memory until Flush() writes them.
 */
#include "Misc/ConfigCacheIni.h"

#include "Config/ConfigFile.h"
#include "Misc/Paths.h"
#include "UObject/NameTypes.h"

#include <charconv>
#include <cstdlib>

FConfigCacheIni* GConfig = nullptr;
FString GEngineIni;
FString GGameIni;
FString GInputIni;

namespace fenwold::engine
{
// Returns the full path that serves as the cache key, and loads the file as a side effect when
// GConfig exists.
FString ConfigFilenameFor(FName ConfigName)
{
    FString Filename;
    FConfigCacheIni::LoadGlobalIniFile(Filename, *ConfigName.ToString());
    return Filename;
}
} // namespace fenwold::engine

namespace
{
FString SavedPathFor(const TCHAR* BaseIniName)
{
    // Base name Engine gives Linux/Engine.ini under the generated config directory, made absolute
    // so that one file has one key.
    const FString Saved = FPaths::GeneratedConfigDir() + TEXT("Linux/") + BaseIniName + TEXT(".ini");
    return FPaths::ConvertRelativePathToFull(Saved);
}

bool IsBaseName(const FString& Filename)
{
    int32 Index;
    // Engine is a base name; Engine.ini and anything with a slash are taken as paths.
    return !Filename.FindChar('/', Index) && !Filename.EndsWith(TEXT(".ini"));
}
} // namespace

FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

void FConfigCacheIni::LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName)
{
    OutFinalIniFilename = SavedPathFor(BaseIniName);
    // The path is returned even without GConfig. A file already cached is not read again, which
    // would discard unsaved changes.
    if (GConfig && !GConfig->Files.count(OutFinalIniFilename.ToStdString()))
    {
        const FString DefaultPath = FPaths::ProjectConfigDir() + TEXT("Default") + BaseIniName + TEXT(".ini");
        auto File = std::make_unique<FConfigFile>(FPaths::ConvertRelativePathToFull(DefaultPath), OutFinalIniFilename);
        File->Load();
        // Cached even when neither file exists on disk, so later lookups find an empty entry and
        // do not try the disk again.
        GConfig->Files.emplace(OutFinalIniFilename.ToStdString(), std::move(File));
    }
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
    // A path is only looked up, never loaded, and gives null when unknown.
    FString Key = Filename;
    if (IsBaseName(Filename))
    {
        LoadGlobalIniFile(Key, *Filename);
    }
    const auto It = Files.find(Key.ToStdString());
    return It == Files.end() ? nullptr : It->second.get();
}

// Returns whether the key exists, so a key with an empty value still succeeds.
bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
    const FConfigFile* File = Find(Filename);
    const FConfigFile::FEntry* Entry = File ? File->FindEntry(Section, Key) : nullptr;
    if (Entry)
    {
        Value = Entry->Value;
    }
    return Entry != nullptr;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
    FString Text;
    if (!GetString(Section, Key, Text, Filename))
    {
        return false;
    }
    const std::string& Digits = Text.ToStdString();
    int32 Parsed = 0;
    // The whole text must be a number within range: 12 passes, while 12ms and 3000000000 are
    // refused.
    const auto [Ptr, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Parsed);
    if (Ec != std::errc() || Ptr != Digits.data() + Digits.size())
    {
        return false;
    }
    Value = Parsed;
    return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
    FString Text;
    if (!GetString(Section, Key, Text, Filename))
    {
        return false;
    }
    // The result tells whether a known word was found, not which value it stands for. Other words
    // fail.
    for (const TCHAR* True : {TEXT("True"), TEXT("Yes"), TEXT("On"), TEXT("1")})
    {
        if (Text == True)
        {
            Value = true;
            return true;
        }
    }
    for (const TCHAR* False : {TEXT("False"), TEXT("No"), TEXT("Off"), TEXT("0")})
    {
        if (Text == False)
        {
            Value = false;
            return true;
        }
    }
    return false;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
    FString Text;
    // Empty text needs its own check: strtof would consume nothing, End would equal the end of the
    // text, and the value would pass as 0.
    if (!GetString(Section, Key, Text, Filename) || Text.IsEmpty())
    {
        return false;
    }
    char* End = nullptr;
    const float Parsed = std::strtof(*Text, &End);
    if (End != *Text + Text.Len())
    {
        return false;
    }
    Value = Parsed;
    return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename)
{
    // Emptied first, so a missing file or section gives 0 and no stale values. Repeated values are
    // all returned, in merged order.
    Out.Empty();
    const FConfigFile* File = Find(Filename);
    const FConfigFile::FSection* Found = File ? File->FindSection(Section) : nullptr;
    if (Found)
    {
        for (const FConfigFile::FEntry& Entry : Found->Entries)
        {
            if (Entry.Key == Key)
            {
                Out.Add(Entry.Value);
            }
        }
    }
    return Out.Num();
}

bool FConfigCacheIni::GetValueOrigin(const TCHAR* Section, const TCHAR* Key, const FString& Filename, FString& OutFile,
                                     int32& OutLine)
{
    const FConfigFile* File = Find(Filename);
    const FConfigFile::FEntry* Entry = File ? File->FindEntry(Section, Key) : nullptr;
    // Values set at run time carry no source file and therefore have no origin to report.
    if (!Entry || Entry->SourceFile.IsEmpty())
    {
        return false;
    }
    OutFile = Entry->SourceFile;
    OutLine = Entry->Line;
    return true;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
    // The value is dropped without a message when the file cannot be found.
    if (FConfigFile* File = Find(Filename))
    {
        File->Set(Section, Key, Value);
    }
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
    SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
    // Uses words that GetBool() accepts.
    SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
    char Buffer[64];
    // Writes the shortest text that reads back as the same float, such as 0.1. No terminator is
    // added, so the length is passed on.
    const auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    SetString(Section, Key, *FString(static_cast<int32>(Ptr - Buffer), Buffer), Filename);
}

bool FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
    bool bWritten = true;
    for (auto It = Files.begin(); It != Files.end();)
    {
        // An empty name selects all files. Otherwise it must be the full saved path, as a base
        // name matches no key.
        const bool bSelected = Filename.IsEmpty() || FString(It->first) == Filename;
        if (bSelected && It->second->bDirty)
        {
            // One failed write does not stop the others; it only turns the result to false.
            bWritten &= It->second->Write();
        }
        // erase() returns the next iterator, which is why the loop header does not advance.
        It = bSelected && bRemoveFromCache ? Files.erase(It) : std::next(It);
    }
    return bWritten;
}
