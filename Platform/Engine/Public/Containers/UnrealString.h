// Engine layer: FString, a UTF-8 string (TCHAR is char).
// [x] construction, *Str, Len, IsEmpty, Empty, ==/!=/< (ignoring case, as the engine compares), +, +=, Append,
//     Printf, FromInt, Equals, Compare, Find, FindChar, FindLastChar, Contains, StartsWith, EndsWith, Left, Right,
//     LeftChop, RightChop, Mid, ToLower, ToUpper, TrimStartAndEnd, Replace, [] with a range check
// [ ] wide strings, culture-aware comparison, ParseIntoArray
#pragma once

#include "CoreTypes.h"

#include <string>
#include <string_view>

namespace ESearchCase
{
enum Type
{
    CaseSensitive,
    IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
    FromStart,
    FromEnd,
};
}

class FString
{
public:
    FString() = default;
    FString(const TCHAR* Str) : Data(Str ? Str : "") {}
    FString(int32 Count, const TCHAR* Str) : Data(Str, Count > 0 ? Count : 0) {}
    explicit FString(std::string Str) : Data(std::move(Str)) {}
    explicit FString(std::string_view Str) : Data(Str) {}

    /** The C string; valid until the string changes. */
    const TCHAR* operator*() const { return Data.c_str(); }
    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { Data.clear(); }
    void Reserve(int32 CharacterCount) { Data.reserve(CharacterCount > 0 ? CharacterCount : 0); }

    TCHAR& operator[](int32 Index);
    const TCHAR& operator[](int32 Index) const;

    FString& operator+=(const FString& Str)
    {
        Data += Str.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* Str)
    {
        Data += Str ? Str : "";
        return *this;
    }
    FString& operator+=(TCHAR Character)
    {
        Data += Character;
        return *this;
    }
    FString& Append(const FString& Str) { return *this += Str; }
    FString& AppendChar(TCHAR Character) { return *this += Character; }

    static FString Printf(const TCHAR* Format, ...) __attribute__((format(printf, 1, 2)));
    static FString FromInt(int32 Num) { return FString(std::to_string(Num)); }

    bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    /** Negative, zero or positive, like strcmp. */
    int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

    /** Index of the first (or, from the end, last) match at or before/after StartPosition; INDEX_NONE if none. */
    int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
    {
        return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
    }
    bool FindChar(TCHAR Character, int32& Index) const;
    bool FindLastChar(TCHAR Character, int32& Index) const;
    bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString LeftChop(int32 Count) const;
    FString RightChop(int32 Count) const;
    FString Mid(int32 Start, int32 Count = MAX_int32) const;
    FString ToLower() const;
    FString ToUpper() const;
    FString TrimStartAndEnd() const;
    FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

    /** The layer's own code works on the standard string underneath. */
    const std::string& ToStdString() const { return Data; }

    friend FString operator+(const FString& Lhs, const FString& Rhs) { return FString(Lhs.Data + Rhs.Data); }
    friend FString operator+(const FString& Lhs, const TCHAR* Rhs) { return Lhs + FString(Rhs); }
    friend FString operator+(const TCHAR* Lhs, const FString& Rhs) { return FString(Lhs) + Rhs; }
    friend FString operator+(const FString& Lhs, TCHAR Rhs) { return FString(Lhs.Data + Rhs); }

    friend bool operator==(const FString& Lhs, const FString& Rhs) { return Lhs.Equals(Rhs, ESearchCase::IgnoreCase); }
    friend bool operator==(const FString& Lhs, const TCHAR* Rhs) { return Lhs == FString(Rhs); }
    friend bool operator!=(const FString& Lhs, const FString& Rhs) { return !(Lhs == Rhs); }
    friend bool operator!=(const FString& Lhs, const TCHAR* Rhs) { return !(Lhs == Rhs); }
    friend bool operator<(const FString& Lhs, const FString& Rhs)
    {
        return Lhs.Compare(Rhs, ESearchCase::IgnoreCase) < 0;
    }

private:
    std::string Data;
};
