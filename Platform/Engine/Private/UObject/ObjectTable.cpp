/*
 * Keeps objects in numbered slots and in an index by name, which have to change together. Register
 * takes the most recently freed slot or appends one, stamps it with a new serial and stores the
 * slot number in the object; Unregister relies on that number to undo the work.
 */
#include "UObject/ObjectTable.h"

#include "UObject/ObjectAccess.h"

namespace fenwold::engine
{
FObjectTable& FObjectTable::Get()
{
    // Never deleted, so the table can still be used by destructors that run at exit.
    static FObjectTable* const Table = new FObjectTable;
    return *Table;
}

void FObjectTable::Register(UObject* Object)
{
    int32 Slot;
    if (FreeSlots.empty())
    {
        Slot = static_cast<int32>(Objects.size());
        Objects.push_back(Object);
        Serials.push_back(0);
    }
    else
    {
        Slot = FreeSlots.back();
        FreeSlots.pop_back();
        Objects[Slot] = Object;
    }
    // The counter is shared by the slots: if the last serial given out was 9, a reused slot gets
    // 10, whatever it held before.
    Serials[Slot] = ++LastSerial;
    FObjectAccess::Index(Object) = Slot;
    ByName.emplace(Object->GetFName().GetComparisonIndex(), Object);
}

void FObjectTable::Unregister(UObject* Object)
{
    const int32 Slot = FObjectAccess::Index(Object);
    check(Slot >= 0 && Slot < NumSlots() && Objects[Slot] == Object);
    Objects[Slot] = nullptr;
    FreeSlots.push_back(Slot);
    FObjectAccess::Index(Object) = INDEX_NONE;
    // Objects may share a name, so the entry is picked by pointer. The name must still be the one
    // the object was registered under.
    auto [First, Last] = ByName.equal_range(Object->GetFName().GetComparisonIndex());
    for (auto It = First; It != Last; ++It)
    {
        if (It->second == Object)
        {
            ByName.erase(It);
            break;
        }
    }
}

UObject* FObjectTable::FindExact(const UObject* Outer, FName Name) const
{
    auto [First, Last] = ByName.equal_range(Name.GetComparisonIndex());
    for (auto It = First; It != Last; ++It)
    {
        if (It->second->GetOuter() == Outer)
        {
            return It->second;
        }
    }
    return nullptr;
}

std::vector<UObject*> FObjectTable::FindAllNamed(FName Name) const
{
    std::vector<UObject*> Result;
    auto [First, Last] = ByName.equal_range(Name.GetComparisonIndex());
    for (auto It = First; It != Last; ++It)
    {
        Result.push_back(It->second);
    }
    return Result;
}
} // namespace fenwold::engine
