#include "UObject/NameTypes.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
/** Interned texts. A name keeps two indices: one per distinct text, one per text ignoring case. */
struct FNameTable
{
    std::mutex Mutex;
    std::deque<std::string> Texts;
    std::unordered_map<std::string, int32> ExactIndex;
    std::unordered_map<std::string, int32> FoldedIndex;

    FNameTable()
    {
        Texts.emplace_back("None");
        ExactIndex.emplace("None", 0);
        FoldedIndex.emplace("none", 0);
    }

    static FNameTable& Get()
    {
        // Never destroyed: names are used by static destructors too.
        static FNameTable* const Table = new FNameTable;
        return *Table;
    }
};

std::string Fold(const std::string& Text)
{
    std::string Result = Text;
    std::transform(Result.begin(), Result.end(), Result.begin(),
                   [](char C) { return static_cast<char>(std::tolower(static_cast<unsigned char>(C))); });
    return Result;
}
} // namespace

FName::FName(const TCHAR* Name)
{
    const std::string Text = Name ? Name : "";
    if (Text.empty())
    {
        return;
    }
    FNameTable& Table = FNameTable::Get();
    std::lock_guard Lock(Table.Mutex);
    auto [Exact, bNewText] = Table.ExactIndex.try_emplace(Text, static_cast<int32>(Table.Texts.size()));
    if (bNewText)
    {
        Table.Texts.push_back(Text);
    }
    DisplayIndex = Exact->second;
    ComparisonIndex = Table.FoldedIndex.try_emplace(Fold(Text), DisplayIndex).first->second;
}

FString FName::ToString() const
{
    FNameTable& Table = FNameTable::Get();
    std::lock_guard Lock(Table.Mutex);
    return FString(Table.Texts[DisplayIndex]);
}
