/*
 * Loads the action and axis mappings from the input config into the settings' class default
 * object. Each config text is first split into named members, which are then taken out one by one
 * and converted into a mapping's fields. Anything malformed, missing or left over rejects that
 * entry alone, with a logged reason, and reading continues with the next. The mappings load once
 * the default object's properties are initialised, and LoadMappings can be called again to replace
 * them.
 */
#include "GameFramework/InputSettings.h"

#include "Core/TextFormatting.h"
#include "Misc/ConfigCacheIni.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

DEFINE_LOG_CATEGORY_STATIC(LogInput, Log, All);

namespace
{
constexpr const TCHAR* SettingsSection = TEXT("/Script/Engine.InputSettings");

/** A mapping entry's members by name (case as written); Error says what is wrong when reading fails. */
class FMappingEntry
{
public:
    /** Reads "(Name=Value,...)": commas inside double quotes do not split, quoted values are unquoted. */
    bool Read(const FString& Text)
    {
        const std::string Trimmed = Text.TrimStartAndEnd().ToStdString();
        // The size test comes first because front and back need a non-empty string.
        if (Trimmed.size() < 2 || Trimmed.front() != '(' || Trimmed.back() != ')')
        {
            return Fail(TEXT("expected (Member=Value,...)"));
        }
        std::string Item;
        bool bInQuotes = false;
        // The bounds leave out the outer parentheses. In (ActionName="Fire,Alt",Key=F) the quoted
        // comma stays in the value, giving two members.
        for (size_t I = 1; I + 1 < Trimmed.size(); ++I)
        {
            const char C = Trimmed[I];
            if (C == ',' && !bInQuotes)
            {
                if (!AddMember(Item))
                {
                    return false;
                }
                Item.clear();
                continue;
            }
            // The quotes themselves stay in the item, because AddMember needs them to recognise a
            // quoted value.
            bInQuotes ^= C == '"';
            // Copies the backslash and moves on, so the escaped character is added without being
            // tested and \" does not end the quotes. The bound keeps the closing parenthesis from
            // being taken as the escaped character.
            if (C == '\\' && bInQuotes && I + 2 < Trimmed.size())
            {
                Item += Trimmed[I++];
            }
            Item += Trimmed[I];
        }
        // The last member has no comma after it, so it is added here. An empty one fails, which
        // rejects both () and a trailing comma.
        return !bInQuotes ? AddMember(Item) : Fail(TEXT("a quote is not closed"));
    }

    /** Takes the member out of the entry, so that what is left at the end is unknown. */
    bool Take(const TCHAR* Name, FString& Value)
    {
        // Members are stored under lower-case names, so the case used in the config does not
        // matter.
        const auto Found = Members.find(FString(Name).ToLower().ToStdString());
        if (Found == Members.end())
        {
            return false;
        }
        Value = FString(Found->second.second);
        Members.erase(Found);
        return true;
    }
    bool TakeName(const TCHAR* Name, FName& Value)
    {
        FString Text;
        // A name that is absent, empty or equal to the reserved None is refused with the same
        // message.
        if (!Take(Name, Text) || Text.IsEmpty() || FName(Text).IsNone())
        {
            return Fail(FString::Printf(TEXT("no %s"), Name));
        }
        Value = FName(Text);
        return true;
    }
    bool TakeKey(FKey& Key)
    {
        FString Text;
        if (!Take(TEXT("Key"), Text))
        {
            return Fail(TEXT("no Key"));
        }
        Key = EKeys::FindKey(Text);
        // FindKey returns an invalid key for unknown names, so a misspelt key rejects the entry.
        return Key.IsValid() || Fail(FString::Printf(TEXT("unknown key %s"), *Text));
    }
    /** An absent flag keeps its value. */
    bool TakeBool(const TCHAR* Name, bool& Value)
    {
        FString Text;
        if (!Take(Name, Text))
        {
            return true;
        }
        if (Text.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Text.Equals(TEXT("False"), ESearchCase::IgnoreCase))
        {
            Value = Text.Equals(TEXT("True"), ESearchCase::IgnoreCase);
            return true;
        }
        return Fail(FString::Printf(TEXT("%s=%s is not True or False"), Name, *Text));
    }
    /** An absent value keeps its value. */
    bool TakeFloat(const TCHAR* Name, float& Value)
    {
        FString Text;
        if (!Take(Name, Text))
        {
            return true;
        }
        char* End = nullptr;
        // Strtof sets errno on a range error but does not clear it on success, so an older error
        // would otherwise be blamed on this value.
        errno = 0;
        const float Parsed = std::strtof(*Text, &End);
        // The end pointer must reach the end of the text, so 1.5x fails. Empty text needs its own
        // test, since there the end pointer is at the terminator at once. The last test refuses
        // inf and nan, which strtof accepts.
        if (Text.IsEmpty() || *End != '\0' || errno == ERANGE || !FMath::IsFinite(Parsed))
        {
            return Fail(FString::Printf(TEXT("%s=%s is not a number"), Name, *Text));
        }
        Value = Parsed;
        return true;
    }
    /** True when every member was taken. */
    bool CheckAllTaken()
    {
        // Only one leftover is reported, the first by lower-case name, spelled as it was written.
        return Members.empty() ||
               Fail(FString::Printf(TEXT("unknown member %s"), Members.begin()->second.first.c_str()));
    }

    FString Error;

private:
    bool AddMember(const std::string& Item)
    {
        // Splits at the first equals sign, so a value may contain more of them. Without one, Name
        // holds the whole item and the test below rejects it.
        const size_t Equals = Item.find('=');
        const FString Name = FString(Item.substr(0, Equals)).TrimStartAndEnd();
        if (Equals == std::string::npos || Name.IsEmpty())
        {
            return Fail(FString::Printf(TEXT("expected Member=Value, not %s"), *FString(Item).TrimStartAndEnd()));
        }
        const std::string Value = FString(Item.substr(Equals + 1)).TrimStartAndEnd().ToStdString();
        std::string Unquoted;
        // A repeated member, in whatever case, replaces the earlier one. Text that UnquoteText
        // does not accept is kept as written.
        Members[Name.ToLower().ToStdString()] = {Name.ToStdString(),
                                                 fenwold::engine::UnquoteText(Value, Unquoted) ? Unquoted : Value};
        return true;
    }
    bool Fail(const FString& Reason)
    {
        Error = Reason;
        return false;
    }

    /** By lower-case name: the name as written and the value. */
    std::map<std::string, std::pair<std::string, std::string>> Members;
};

bool ReadMapping(FMappingEntry& Entry, FInputActionKeyMapping& Mapping)
{
    // The chain stops at the first failure, so Error keeps the reason for it. CheckAllTaken must
    // come last, since it counts what the earlier calls left behind.
    return Entry.TakeName(TEXT("ActionName"), Mapping.ActionName) && Entry.TakeKey(Mapping.Key) &&
           Entry.TakeBool(TEXT("bShift"), Mapping.bShift) && Entry.TakeBool(TEXT("bCtrl"), Mapping.bCtrl) &&
           Entry.TakeBool(TEXT("bAlt"), Mapping.bAlt) && Entry.TakeBool(TEXT("bCmd"), Mapping.bCmd) &&
           Entry.CheckAllTaken();
}

bool ReadMapping(FMappingEntry& Entry, FInputAxisKeyMapping& Mapping)
{
    // Without a Scale member the mapping keeps the scale it was constructed with.
    return Entry.TakeName(TEXT("AxisName"), Mapping.AxisName) && Entry.TakeKey(Mapping.Key) &&
           Entry.TakeFloat(TEXT("Scale"), Mapping.Scale) && Entry.CheckAllTaken();
}

/** Every well-formed entry of Key in the input config, in order; a warning for each one that is not. */
template <class TMapping> TArray<TMapping> ReadMappings(const TCHAR* Key)
{
    TArray<FString> Texts;
    GConfig->GetArray(SettingsSection, Key, Texts, GInputIni);
    TArray<TMapping> Mappings;
    for (const FString& Text : Texts)
    {
        // Both objects are new for each text, so no member or half-filled mapping carries over
        // from a rejected entry.
        FMappingEntry Entry;
        TMapping Mapping;
        if (Entry.Read(Text) && ReadMapping(Entry, Mapping))
        {
            Mappings.Add(Mapping);
            continue;
        }
        UE_LOG(LogInput, Warning, TEXT("Skipped the input mapping %s=%s in [%s]: %s"), Key, *Text, SettingsSection,
               *Entry.Error);
    }
    return Mappings;
}
} // namespace

UInputSettings::UInputSettings() = default;

UInputSettings* UInputSettings::GetInputSettings()
{
    return GetMutableDefault<UInputSettings>();
}

void UInputSettings::LoadMappings()
{
    // Without a config the present mappings stay untouched.
    if (!GConfig)
    {
        return;
    }
    // Assignment replaces the whole list, so loading again does not duplicate entries.
    ActionMappings = ReadMappings<FInputActionKeyMapping>(TEXT("ActionMappings"));
    AxisMappings = ReadMappings<FInputAxisKeyMapping>(TEXT("AxisMappings"));
}

void UInputSettings::PostInitProperties()
{
    UObject::PostInitProperties();
    // Only a class default object reads the config, and GetInputSettings returns the one for this
    // class. Other instances skip the load.
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        LoadMappings();
    }
}
