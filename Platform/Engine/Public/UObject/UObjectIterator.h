// Engine layer: iteration over every live object of a class.
// [x] TObjectIterator<T> (derived classes included; class default objects excluded unless the exclusion flags say
//     otherwise; unreachable objects never), FObjectIterator
// [ ] thread-safe iteration
#pragma once

#include "UObject/Object.h"

namespace fenwold::engine
{
int32 ObjectSlotCount();
UObject* ObjectInSlot(int32 Index);
} // namespace fenwold::engine

// Walks the object slots in index order, stopping at each match. The usual loop is for
// (FObjectIterator It(Class); It; ++It); dereferencing gives null once the slots run out.
class FObjectIterator
{
public:
    explicit FObjectIterator(UClass* InClass = UObject::StaticClass(), bool bIncludeDerivedClasses = true,
                             EObjectFlags InExclusionFlags = RF_ClassDefaultObject)
        : Class(InClass), bDerived(bIncludeDerivedClasses), ExclusionFlags(InExclusionFlags)
    {
        // Finds the first match, so a new iterator can be tested and read before any increment.
        Advance();
    }

    explicit operator bool() const { return Current != nullptr; }
    FObjectIterator& operator++()
    {
        Advance();
        return *this;
    }
    UObject* operator*() const { return Current; }
    UObject* operator->() const { return Current; }

private:
    void Advance()
    {
        Current = nullptr;
        // Index starts at -1, so slot 0 is tested first. The count is read again on each step, so
        // slots appended during the loop are visited too.
        while (++Index < fenwold::engine::ObjectSlotCount())
        {
            UObject* Candidate = fenwold::engine::ObjectInSlot(Index);
            // The null test must come first, since a slot can be empty. One matching exclusion
            // flag is enough to skip an object.
            if (Candidate && !Candidate->IsUnreachable() && !Candidate->HasAnyFlags(ExclusionFlags) &&
                (bDerived ? Candidate->IsA(Class) : Candidate->GetClass() == Class))
            {
                Current = Candidate;
                return;
            }
        }
    }

    UClass* Class;
    bool bDerived;
    EObjectFlags ExclusionFlags;
    int32 Index = -1;
    UObject* Current = nullptr;
};

template <class T> class TObjectIterator : public FObjectIterator
{
public:
    // The flags passed here replace the default, so include RF_ClassDefaultObject to keep skipping
    // class default objects.
    explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject,
                             bool bIncludeDerivedClasses = true)
        : FObjectIterator(T::StaticClass(), bIncludeDerivedClasses, AdditionalExclusionFlags)
    {
    }
    // The unchecked cast relies on Advance, which accepts only objects of T's class or, if
    // allowed, its children.
    T* operator*() const { return static_cast<T*>(FObjectIterator::operator*()); }
    T* operator->() const { return **this; }
};
