/*
 * Frees objects that cannot be reached from a root, by mark and sweep over the object table.
 * CollectGarbage flags every object as unreachable, clears the flag on whatever the roots, the
 * FGCObject referencers and their references lead to, then destroys the rest. The marking
 * collector keeps a queue of objects whose own references are still to be walked. At shut-down all
 * objects are destroyed regardless of reachability, and the referencers' pointers are cleared
 * afterwards.
 */
#include "UObject/GarbageCollection.h"

#include "UObject/GCObject.h"
#include "UObject/ObjectAccess.h"
#include "UObject/ObjectTable.h"
#include "UObject/UObjectIterator.h"

#include <algorithm>

namespace fenwold::engine
{
namespace
{
std::vector<FGCObject*>& Referencers()
{
    // Never destroyed: static finders unregister at process exit.
    static auto* const List = new std::vector<FGCObject*>;
    return *List;
}

/** Marks what it is handed and queues it for a walk of its own references. */
class FMarkingCollector final : public FReferenceCollector
{
public:
    void HandleObjectReference(UObject*& Object, const UObject*, const FProperty*) override
    {
        // A visited reference to an unrooted pending-kill object is set to null instead of keeping
        // it alive, so the holder does not end up with a dangling pointer once the object is
        // freed.
        if (Object && Object->IsPendingKill() && !Object->IsRooted())
        {
            Object = nullptr;
            return;
        }
        Mark(Object);
    }

    void Mark(UObject* Object)
    {
        // A cleared flag means the object was already queued. Each object is therefore walked at
        // most once, and reference cycles come to an end.
        if (!Object || !Object->IsUnreachable())
        {
            return;
        }
        FObjectAccess::InternalFlags(Object) &= ~EInternalObjectFlags::Unreachable;
        Pending.push_back(Object);
    }

    void Drain()
    {
        // An explicit stack replaces recursion, so a long chain of references does not use up the
        // call stack. Walking one object may push more, hence the loop until it is empty.
        while (!Pending.empty())
        {
            UObject* Object = Pending.back();
            Pending.pop_back();
            WalkReferences(Object);
        }
    }

private:
    void WalkReferences(UObject* Object)
    {
        // Outer and class are marked directly, without the pending-kill test, because a surviving
        // object still needs both. An object therefore keeps its whole outer chain alive.
        Mark(Object->GetOuter());
        Mark(Object->GetClass());
        UClass* Class = Object->GetClass();
        for (TFieldIterator<FProperty> It(Class); It; ++It)
        {
            if (It->ContainsObjectReference())
            {
                It->VisitObjectReferences(It->ContainerPtrToValuePtr(Object), [this, Object](UObject*& Reference)
                                          { HandleObjectReference(Reference, Object, nullptr); });
            }
        }
        if (auto* Struct = dynamic_cast<UStruct*>(Object))
        {
            Mark(Struct->GetSuperStruct());
        }
        // This hook reports references that the property walk cannot see.
        if (Class->ClassAddReferencedObjects)
        {
            Class->ClassAddReferencedObjects(Object, *this);
        }
    }

    std::vector<UObject*> Pending;
};

// Passed to referencers at shut-down, when the objects are already freed: it overwrites each
// pointer without reading what it points to.
class FClearingCollector final : public FReferenceCollector
{
public:
    void HandleObjectReference(UObject*& Object, const UObject*, const FProperty*) override { Object = nullptr; }
};

// Default objects count as roots without being in the root set. KeepFlags adds further roots
// unless it is RF_NoFlags.
bool IsRoot(UObject* Object, EObjectFlags KeepFlags)
{
    return Object->IsRooted() || Object->HasAnyFlags(RF_ClassDefaultObject) ||
           (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags));
}
} // namespace

void DestroyObjects(const std::vector<UObject*>& Objects)
{
    for (UObject* Object : Objects)
    {
        Object->~UObject();
    }
    for (UObject* Object : Objects)
    {
        FMemory::Free(Object);
    }
}

void DestroyAllObjects()
{
    FObjectTable& Table = FObjectTable::Get();
    std::vector<UObject*> Instances;
    std::vector<UObject*> Types;
    for (int32 I = 0; I < Table.NumSlots(); ++I)
    {
        if (UObject* Object = Table.At(I))
        {
            // Structs, enums and packages wait for the second batch, so instances can still use
            // their class while their destructors run.
            const bool bType =
                dynamic_cast<UStruct*>(Object) || dynamic_cast<UEnum*>(Object) || dynamic_cast<UPackage*>(Object);
            (bType ? Types : Instances).push_back(Object);
        }
    }
    DestroyObjects(Instances);
    DestroyObjects(Types);
    FClearingCollector Clearing;
    // The loop runs over a copy, so a referencer constructed during a callback cannot invalidate
    // the iteration.
    for (FGCObject* Referencer : std::vector<FGCObject*>(Referencers()))
    {
        Referencer->AddReferencedObjects(Clearing);
    }
}

int32 ObjectSlotCount()
{
    return FObjectTable::Get().NumSlots();
}

UObject* ObjectInSlot(int32 Index)
{
    return FObjectTable::Get().At(Index);
}
} // namespace fenwold::engine

using namespace fenwold::engine;

FGCObject::FGCObject()
{
    Referencers().push_back(this);
}

// A copy has its own address and must be registered separately, so it delegates to the default
// constructor.
FGCObject::FGCObject(const FGCObject&) : FGCObject() {}

FGCObject::~FGCObject()
{
    auto& List = Referencers();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
    FObjectTable& Table = FObjectTable::Get();
    for (int32 I = 0; I < Table.NumSlots(); ++I)
    {
        if (UObject* Object = Table.At(I))
        {
            // Every object has to be flagged before marking starts, since Mark ignores objects
            // without the flag.
            FObjectAccess::InternalFlags(Object) |= EInternalObjectFlags::Unreachable;
        }
    }

    FMarkingCollector Collector;
    for (int32 I = 0; I < Table.NumSlots(); ++I)
    {
        UObject* Object = Table.At(I);
        if (Object && IsRoot(Object, KeepFlags))
        {
            Collector.Mark(Object);
        }
    }
    for (FGCObject* Referencer : std::vector<FGCObject*>(Referencers()))
    {
        Referencer->AddReferencedObjects(Collector);
    }
    // References are followed only here, once the roots and the referencers' objects are queued.
    Collector.Drain();

    std::vector<UObject*> Garbage;
    for (int32 I = 0; I < Table.NumSlots(); ++I)
    {
        UObject* Object = Table.At(I);
        if (Object && Object->IsUnreachable())
        {
            Object->SetFlags(RF_BeginDestroyed | RF_FinishDestroyed);
            // Garbage is gathered first and destroyed after the scan, because destructors
            // unregister objects from the table being read.
            Garbage.push_back(Object);
        }
    }
    DestroyObjects(Garbage);
}
