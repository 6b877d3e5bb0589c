// Engine layer: object construction, lookup, loading and garbage collection.
// [x] FObjectInitializer (Get, GetObj, GetClass, CreateDefaultSubobject), NewObject, StaticConstructObject,
//     MakeUniqueObjectName,
//     StaticFindObject, FindObject, FindPackage, StaticLoadObject, LoadObject, StaticLoadClass, LoadClass,
//     GetTransientPackage, GetDefault, GetMutableDefault, CollectGarbage, FReferenceCollector
// [ ] object templates and instancing graphs, async loading, duplication
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class FProperty;
class UPackageMap;
template <class T> class TSubclassOf;

/** The construction in progress: what the engine hands an object's constructor. */
class FObjectInitializer
{
public:
    FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
        : Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags)
    {
    }
    FObjectInitializer(const FObjectInitializer&) = delete;
    FObjectInitializer& operator=(const FObjectInitializer&) = delete;

    /** The innermost construction in progress; stops the program outside a constructor. */
    static FObjectInitializer& Get();

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }
    UObject* GetOuter() const { return Outer; }
    FName GetName() const { return Name; }
    EObjectFlags GetFlags() const { return Flags; }

    /** A required default subobject of Outer (the object under construction) of class T. */
    template <class T> T* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient = false) const
    {
        return static_cast<T*>(
            CreateDefaultSubobject(InOuter, SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
    }
    UObject* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType,
                                    UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const;

private:
    UObject* Obj;
    UClass* Class;
    UObject* Outer;
    FName Name;
    EObjectFlags Flags;
};

/** Walks objects for the garbage collector. A reference to a pending-kill object is set to null. */
class FReferenceCollector
{
public:
    virtual ~FReferenceCollector() = default;

    virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject,
                                       const FProperty* ReferencingProperty) = 0;

    template <class T>
    void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr,
                             const FProperty* ReferencingProperty = nullptr)
    {
        UObject* Reference = Object;
        HandleObjectReference(Reference, ReferencingObject, ReferencingProperty);
        Object = static_cast<T*>(Reference);
    }
    template <class T>
    void AddReferencedObjects(TArray<T*>& ObjectArray, const UObject* ReferencingObject = nullptr,
                              const FProperty* ReferencingProperty = nullptr)
    {
        for (T*& Object : ObjectArray)
        {
            AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
        }
    }
    template <class T>
    void AddReferencedObject(TSubclassOf<T>& ClassReference, const UObject* ReferencingObject = nullptr,
                             const FProperty* ReferencingProperty = nullptr)
    {
        UClass* Class = ClassReference.GetRaw();
        AddReferencedObject(Class, ReferencingObject, ReferencingProperty);
        ClassReference = Class;
    }
};

namespace fenwold::engine
{
UObject* TransientPackageObject();
UObject* GetDefaultObjectOf(UClass* Class);
bool IsChildOfClass(const UClass* Class, const UClass* Base);
} // namespace fenwold::engine

/** "BaseName_N" (the class's name by default) with N from the class's own counter, which every unnamed object of the
 *  class advances, skipping names that Outer already holds. */
FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName = NAME_None);

/** Constructs an object of Class in Outer. A None name makes a unique one ("ClassName_N"); an existing object of the
 *  same class and name in Outer is replaced in place, one of another class stops the program. */
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags);

template <class T> T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
    checkf(Class && fenwold::engine::IsChildOfClass(Class, T::StaticClass()),
           TEXT("NewObject called with an invalid class: it must be a child of the requested type"));
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}
template <class T> T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}
template <class T> T* NewObject(UObject* Outer)
{
    return NewObject<T>(Outer, T::StaticClass());
}
template <class T> T* NewObject()
{
    return NewObject<T>(fenwold::engine::TransientPackageObject());
}

/** "/Engine/Transient", the outer for objects that belong nowhere. Rooted. */
UPackage* GetTransientPackage();

/** Finds an object in memory. Name is relative to InOuter, or a full path ("/Script/Pkg.Name") when InOuter is null;
 *  with ANY_PACKAGE the short name is looked up in every package. */
UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
template <class T> T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}
UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

/** Finds the object, or loads its package from Content/ ("/Game/Dir/Asset.Asset" is Content/Dir/Asset.uasset).
 *  Gives null with a warning on LogUObjectGlobals when it cannot (unless LOAD_NoWarn or LOAD_Quiet). */
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
                          uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr,
                          bool bAllowObjectReconciliation = true);
/** As StaticLoadObject for a class; a class that is not BaseClass or derived from it gives null and a warning. */
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
                        uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr);
template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
              UPackageMap* Sandbox = nullptr)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox));
}
template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
                  UPackageMap* Sandbox = nullptr)
{
    return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

template <class T> const T* GetDefault()
{
    return static_cast<const T*>(fenwold::engine::GetDefaultObjectOf(T::StaticClass()));
}
template <class T> T* GetMutableDefault()
{
    return static_cast<T*>(fenwold::engine::GetDefaultObjectOf(T::StaticClass()));
}

/** Frees every object that is not reachable from the root set, the class default objects, objects with any of
 *  KeepFlags, FGCObject referencers, through outers, classes, reflected object properties and AddReferencedObjects. */
void CollectGarbage(EObjectFlags KeepFlags = GARBAGE_COLLECTION_KEEPFLAGS, bool bPerformFullPurge = true);
