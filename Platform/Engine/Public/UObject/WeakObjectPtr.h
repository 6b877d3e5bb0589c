// Engine layer: FWeakObjectPtr, a reference that does not keep its object alive.
// [x] from an object or null, Get (null once the object is pending kill, unless asked for it anyway, or freed, or its
//     slot reused), IsValid, IsStale, IsExplicitlyNull, Reset, comparison
// [ ] thread-safe tests, serialization
#pragma once

#include "CoreTypes.h"

class UObject;

struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { *this = Object; }

    FWeakObjectPtr& operator=(const UObject* Object);
    void Reset()
    {
        ObjectIndex = INDEX_NONE;
        ObjectSerialNumber = 0;
    }

    /** The object while it lives and is not pending kill (with bEvenIfPendingKill, also while pending kill). */
    UObject* Get(bool bEvenIfPendingKill = false) const;
    bool IsValid(bool bEvenIfPendingKill = false) const { return Get(bEvenIfPendingKill) != nullptr; }
    /** Once set to an object that is gone (or pending kill, unless bIncludingIfPendingKill is false). */
    bool IsStale(bool bIncludingIfPendingKill = true) const;
    /** Never set to an object. */
    bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

    friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B)
    {
        return (A.ObjectIndex == B.ObjectIndex && A.ObjectSerialNumber == B.ObjectSerialNumber) ||
               (!A.IsValid() && !B.IsValid());
    }
    friend bool operator!=(const FWeakObjectPtr& A, const FWeakObjectPtr& B) { return !(A == B); }

private:
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;
};
