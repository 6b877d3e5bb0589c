// Every live object, with a lookup by name.
#pragma once

#include "UObject/Object.h"

#include <unordered_map>
#include <vector>

namespace fenwold::engine
{
class FObjectTable
{
public:
    static FObjectTable& Get();

    void Register(UObject* Object);
    void Unregister(UObject* Object);

    /** The object named Name directly inside Outer (null outer: a package). */
    UObject* FindExact(const UObject* Outer, FName Name) const;
    /** Every object named Name, in any outer. */
    std::vector<UObject*> FindAllNamed(FName Name) const;

    /** Slots, some empty; objects keep their slot for life. */
    int32 NumSlots() const { return static_cast<int32>(Objects.size()); }
    UObject* At(int32 Index) const { return Objects[Index]; }
    int32 NumLive() const { return static_cast<int32>(Objects.size() - FreeSlots.size()); }
    /** Changes whenever the slot gets a new object, so a weak reference notices a reused slot. */
    int32 SerialNumber(int32 Index) const { return Serials[Index]; }

private:
    std::vector<UObject*> Objects;
    std::vector<int32> Serials;
    int32 LastSerial = 0;
    std::vector<int32> FreeSlots;
    std::unordered_multimap<int32, UObject*> ByName;
};
} // namespace fenwold::engine
