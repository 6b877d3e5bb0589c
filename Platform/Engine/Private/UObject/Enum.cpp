/*
 * Translates between an enum's names, values and indices by scanning its list of name and value
 * pairs in order. Where several entries match, the first one wins.
 */
#include "UObject/Class.h"

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].first : FName();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
    // An invalid index gives -1, the same number as INDEX_NONE.
    return Names.IsValidIndex(Index) ? Names[Index].second : int64(INDEX_NONE);
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
    for (int32 I = 0; I < Names.Num(); ++I)
    {
        if (Names[I].second == InValue)
        {
            return I;
        }
    }
    return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
    // An unknown value becomes INDEX_NONE, which GetNameByIndex turns into an empty name.
    return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
    const int32 Index = GetIndexByValue(InValue);
    if (Index == INDEX_NONE)
    {
        return FString();
    }
    const FString Full = Names[Index].first.ToString();
    const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive);
    // For "EColor::Red" the separator is at 6, so chopping 8 characters leaves "Red". A name
    // without "::" is returned whole.
    return Separator == INDEX_NONE ? Full : Full.RightChop(Separator + 2);
}

int64 UEnum::GetValueByName(FName InName) const
{
    return GetValueByNameString(InName.ToString());
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
    for (int32 I = 0; I < Names.Num(); ++I)
    {
        const FString Full = Names[I].first.ToString();
        const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive);
        const FString Short = Separator == INDEX_NONE ? Full : Full.RightChop(Separator + 2);
        // Both spellings are accepted: "EColor::Red" and "Red" find the same entry.
        if (Full == SearchString || Short == SearchString)
        {
            return Names[I].second;
        }
    }
    return INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
    // Starting at 0 means an empty enum, or one with only negative values, reports 0.
    int64 Max = 0;
    for (const auto& Entry : Names)
    {
        Max = Entry.second > Max ? Entry.second : Max;
    }
    return Max;
}
