/*
 * Implements FString's formatting, comparison, search, slicing and replacement over a std::string,
 * plus two free helpers that format from a va_list and strip quotes. Equals, Find, StartsWith,
 * EndsWith and Replace share MatchesAt, which carries the case rule down to single characters. The
 * slicing methods clamp their arguments to the string's length, so an out-of-range count shortens
 * the result instead of failing, while operator[] checks its index. Methods that derive a string
 * return a new one and leave the source as it was.
 */
#include "Containers/UnrealString.h"

#include "Core/TextFormatting.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace
{
// ASCII letters only, as the C locale folds them; inline because searches ignoring case call it per character.
inline TCHAR Lower(TCHAR C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<TCHAR>(C - 'A' + 'a') : C;
}

bool SameChar(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
    return SearchCase == ESearchCase::CaseSensitive ? A == B : Lower(A) == Lower(B);
}

bool MatchesAt(const std::string& Str, size_t Pos, const std::string& Sub, ESearchCase::Type SearchCase)
{
    // Tested before the loop so that Str[Pos + I] stays in range. An empty Sub passes at any Pos
    // up to and including Str.size().
    if (Pos + Sub.size() > Str.size())
    {
        return false;
    }
    for (size_t I = 0; I < Sub.size(); ++I)
    {
        if (!SameChar(Str[Pos + I], Sub[I], SearchCase))
        {
            return false;
        }
    }
    return true;
}

int32 Clamp(int32 Value, int32 Lo, int32 Hi)
{
    return std::min(std::max(Value, Lo), Hi);
}
} // namespace

TCHAR& FString::operator[](int32 Index)
{
    // Len() itself fails the check, so the terminator cannot be reached through an index.
    checkf(Index >= 0 && Index < Len(), TEXT("String index out of bounds: %d into a string of length %d"), Index,
           Len());
    return Data[Index];
}

const TCHAR& FString::operator[](int32 Index) const
{
    checkf(Index >= 0 && Index < Len(), TEXT("String index out of bounds: %d into a string of length %d"), Index,
           Len());
    return Data[Index];
}

FString fenwold::engine::FormatVa(const TCHAR* Format, va_list Args)
{
    va_list Copy;
    // Measuring consumes an argument list, so it runs on a copy and leaves Args for the pass that
    // writes.
    va_copy(Copy, Args);
    const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
    va_end(Copy);
    // A negative Needed reports a formatting error and gives an empty string.
    std::string Result(Needed > 0 ? Needed : 0, '\0');
    if (Needed > 0)
    {
        // Needed leaves out the terminator, which vsnprintf writes at data()[size()]; hence the +
        // 1.
        std::vsnprintf(Result.data(), Result.size() + 1, Format, Args);
    }
    return FString(std::move(Result));
}

bool fenwold::engine::UnquoteText(const std::string& Text, std::string& Out)
{
    // Out is untouched when the text is not quoted. The length test rejects a lone quote, which
    // would otherwise count as both ends.
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
    {
        return false;
    }
    Out.clear();
    for (size_t I = 1; I + 1 < Text.size(); ++I)
    {
        // A backslash right before the closing quote has nothing to escape and is kept: "a\" gives
        // a\. Elsewhere \n becomes a newline and any other escaped character stands for itself.
        if (Text[I] == '\\' && I + 2 < Text.size())
        {
            ++I;
            Out += Text[I] == 'n' ? '\n' : Text[I];
        }
        else
        {
            Out += Text[I];
        }
    }
    return true;
}

FString FString::Printf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Result = fenwold::engine::FormatVa(Format, Args);
    va_end(Args);
    return Result;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
    // Equal sizes turn the prefix match at 0 into a match of the whole string.
    return Data.size() == Other.Data.size() && MatchesAt(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    const size_t Common = std::min(Data.size(), Other.Data.size());
    for (size_t I = 0; I < Common; ++I)
    {
        // Compared as unsigned, so bytes above 127 sort after ASCII even where char is signed.
        const auto A = static_cast<unsigned char>(SearchCase == ESearchCase::IgnoreCase ? Lower(Data[I]) : Data[I]);
        const auto B =
            static_cast<unsigned char>(SearchCase == ESearchCase::IgnoreCase ? Lower(Other.Data[I]) : Other.Data[I]);
        if (A != B)
        {
            return A < B ? -1 : 1;
        }
    }
    // When one string is a prefix of the other, the shorter sorts first: "ab" against "abc" gives
    // -1.
    return Data.size() == Other.Data.size() ? 0 : (Data.size() < Other.Data.size() ? -1 : 1);
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
    // The last index at which SubStr still fits; negative when it is longer than this string.
    const int32 Last = Len() - SubStr.Len();
    if (Last < 0)
    {
        return INDEX_NONE;
    }
    if (SearchDir == ESearchDir::FromStart)
    {
        for (int32 I = StartPosition == INDEX_NONE ? 0 : std::max(StartPosition, 0); I <= Last; ++I)
        {
            if (MatchesAt(Data, I, SubStr.Data, SearchCase))
            {
                return I;
            }
        }
        return INDEX_NONE;
    }
    // Searching backwards, StartPosition bounds the end of the match, not its start. For "abc" in
    // "abcabc" with StartPosition 5, First is min(5 - 3, 3) = 2, so the match at 3 is passed over
    // and 0 is returned.
    const int32 First = StartPosition == INDEX_NONE ? Last : std::min(StartPosition - SubStr.Len(), Last);
    for (int32 I = First; I >= 0; --I)
    {
        if (MatchesAt(Data, I, SubStr.Data, SearchCase))
        {
            return I;
        }
    }
    return INDEX_NONE;
}

bool FString::FindChar(TCHAR Character, int32& Index) const
{
    const size_t Pos = Data.find(Character);
    Index = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Character, int32& Index) const
{
    const size_t Pos = Data.rfind(Character);
    Index = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return Index != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
    return MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
    // The length test must come first: the subtraction is unsigned and would wrap for a longer
    // suffix.
    return Suffix.Len() <= Len() && MatchesAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

FString FString::Left(int32 Count) const
{
    return FString(Data.substr(0, Clamp(Count, 0, Len())));
}

FString FString::Right(int32 Count) const
{
    const int32 Keep = Clamp(Count, 0, Len());
    return FString(Data.substr(Len() - Keep));
}

FString FString::LeftChop(int32 Count) const
{
    // Count is clamped before the subtraction, so a negative one chops nothing and one past the
    // length leaves an empty string.
    return Left(Len() - Clamp(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
    return Right(Len() - Clamp(Count, 0, Len()));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    const int32 From = Clamp(Start, 0, Len());
    // The end is taken from the unclamped Start, so characters before the string use up Count:
    // Mid(-2, 5) of "abcdef" gives "abc". The 64-bit sum keeps a huge Count from overflowing.
    const int64 End = std::min<int64>(static_cast<int64>(Start) + std::max(Count, 0), Len());
    return End <= From ? FString() : FString(Data.substr(From, static_cast<size_t>(End - From)));
}

FString FString::ToLower() const
{
    std::string Result = Data;
    std::transform(Result.begin(), Result.end(), Result.begin(), Lower);
    return FString(std::move(Result));
}

FString FString::ToUpper() const
{
    std::string Result = Data;
    std::transform(Result.begin(), Result.end(), Result.begin(),
                   [](TCHAR C) { return static_cast<TCHAR>(std::toupper(static_cast<unsigned char>(C))); });
    return FString(std::move(Result));
}

FString FString::TrimStartAndEnd() const
{
    const auto IsSpace = [](TCHAR C) { return std::isspace(static_cast<unsigned char>(C)) != 0; };
    size_t Begin = 0;
    size_t End = Data.size();
    while (Begin < End && IsSpace(Data[Begin]))
    {
        ++Begin;
    }
    // Stopping at Begin makes a string of nothing but whitespace come out empty.
    while (End > Begin && IsSpace(Data[End - 1]))
    {
        --End;
    }
    return FString(Data.substr(Begin, End - Begin));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
    const std::string Needle = From ? From : "";
    // An empty needle would match everywhere without advancing I, and the loop would not end.
    if (Needle.empty())
    {
        return *this;
    }
    std::string Result;
    size_t I = 0;
    while (I < Data.size())
    {
        if (MatchesAt(Data, I, Needle, SearchCase))
        {
            // Replaced text goes to Result and is not searched again: "aa" to "b" turns "aaa" into
            // "ba". A null To deletes the matches.
            Result += To ? To : "";
            I += Needle.size();
        }
        else
        {
            Result += Data[I++];
        }
    }
    return FString(std::move(Result));
}
