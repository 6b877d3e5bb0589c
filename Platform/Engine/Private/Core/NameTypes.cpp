#include "UObject/NameTypes.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace
{
/** Hashes std::string and std::string_view alike, so that a lookup needs no copy of the text. */
struct FTextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view Text) const { return std::hash<std::string_view>{}(Text); }
};

/** Interned texts. A name keeps two indices: one per distinct text, one per text ignoring case. */
struct FNameTable
{
    struct FIndices
    {
        int32 Display;
        int32 Comparison;
    };

    std::mutex Mutex;
    std::deque<std::string> Texts;
    std::unordered_map<std::string, FIndices, FTextHash, std::equal_to<>> ExactIndex;
    std::unordered_map<std::string, int32, FTextHash, std::equal_to<>> FoldedIndex;

    FNameTable()
    {
        Texts.emplace_back("None");
        ExactIndex.emplace("None", FIndices{0, 0});
        FoldedIndex.emplace("none", 0);
    }

    static FNameTable& Get()
    {
        // Never destroyed: names are used by static destructors too.
        static FNameTable* const Table = new FNameTable;
        return *Table;
    }

    /** The indices of Text, interning it on first sight. */
    FIndices Find(std::string_view Text)
    {
        std::lock_guard Lock(Mutex);
        if (const auto Found = ExactIndex.find(Text); Found != ExactIndex.end())
        {
            return Found->second;
        }
        const auto Display = static_cast<int32>(Texts.size());
        Texts.emplace_back(Text);
        const int32 Comparison = FoldedIndex.try_emplace(Fold(Text), Display).first->second;
        ExactIndex.emplace(std::string(Text), FIndices{Display, Comparison});
        return {Display, Comparison};
    }

    static std::string Fold(std::string_view Text)
    {
        std::string Result(Text);
        std::transform(Result.begin(), Result.end(), Result.begin(),
                       [](char C) { return static_cast<char>(std::tolower(static_cast<unsigned char>(C))); });
        return Result;
    }
};
} // namespace

FName::FName(const TCHAR* Name)
{
    if (!Name || !*Name)
    {
        return;
    }
    const FNameTable::FIndices Indices = FNameTable::Get().Find(Name);
    DisplayIndex = Indices.Display;
    ComparisonIndex = Indices.Comparison;
}

FString FName::ToString() const
{
    FNameTable& Table = FNameTable::Get();
    std::lock_guard Lock(Table.Mutex);
    return FString(Table.Texts[DisplayIndex]);
}
