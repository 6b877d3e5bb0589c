/*
 * Refers to an object by its slot in the object table plus that slot's serial number, and compares
 * the number again on each lookup instead of trusting a raw pointer.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/ObjectTable.h"

using fenwold::engine::FObjectTable;

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (!Object || Object->GetUniqueID() == static_cast<uint32>(INDEX_NONE))
    {
        Reset();
        return *this;
    }
    ObjectIndex = static_cast<int32>(Object->GetUniqueID());
    ObjectSerialNumber = FObjectTable::Get().SerialNumber(ObjectIndex);
    return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
    const FObjectTable& Table = FObjectTable::Get();
    // A different serial number means the slot no longer stands for the object assigned here.
    if (ObjectIndex < 0 || ObjectIndex >= Table.NumSlots() || Table.SerialNumber(ObjectIndex) != ObjectSerialNumber)
    {
        return nullptr;
    }
    UObject* Object = Table.At(ObjectIndex);
    if (!Object || Object->IsUnreachable() || (!bEvenIfPendingKill && Object->IsPendingKill()))
    {
        return nullptr;
    }
    return Object;
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill) const
{
    // An explicitly null pointer is not stale.
    return !IsExplicitlyNull() && !IsValid(!bIncludingIfPendingKill);
}
