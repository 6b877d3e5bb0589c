// Engine layer: FGCObject, a non-object that holds object references for the garbage collector.
// [x] registration for the object's lifetime, AddReferencedObjects, GetReferencerName
#pragma once

#include "UObject/UObjectGlobals.h"

class FGCObject
{
public:
    FGCObject();
    FGCObject(const FGCObject&);
    FGCObject& operator=(const FGCObject&) = default;
    virtual ~FGCObject();

    /** Reports the objects this holds; each collection calls it. */
    virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
    virtual FString GetReferencerName() const { return TEXT("FGCObject"); }
};
