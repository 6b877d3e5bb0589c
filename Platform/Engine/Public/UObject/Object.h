// Engine layer: UObject, the base of every engine object.
// [x] name, outer, class, path and full names, flags, pending kill, root set, IsA, CreateDefaultSubobject (inside
//     the owner's constructor), SaveConfig / LoadConfig, FindFunction, ProcessEvent through a native exec thunk,
//     PostInitProperties, AddReferencedObjects, GetWorld (through the outer chain), GetTypedOuter, GetUniqueID
// [ ] serialization, renaming, replication
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"

class FConfigCacheIni;
class UFunction;
class UWorld;
extern FConfigCacheIni* GConfig;

namespace fenwold::engine
{
struct FObjectAccess;
}

class UObject
{
public:
    using ThisClass = UObject;
    using Super = UObject;
    static UClass* StaticClass() { return ::UE::Reflection::StaticClassOf<UObject>(); }
    void ZReflectedSelf();
    template <class> friend struct ::TReflection;

    /** Takes the name, outer, class and flags of the construction in progress (FObjectInitializer::Get()). */
    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    /** An object outside the engine's bookkeeping, only for its virtual table. */
    explicit UObject(FVTableHelper& Helper);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    /** The object's slot in the engine's object table, as weak references keep it. */
    uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }
    /** The nearest outer that is a Target (or derived), or null. */
    UObject* GetTypedOuter(UClass* Target) const;
    template <class T> T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }
    /** The world this object belongs to: the outer's world, so null outside any world. */
    virtual UWorld* GetWorld() const;
    /** The package at the end of the outer chain (the object itself when it is one). */
    UPackage* GetOutermost() const;
    /** "/Package/Path.Object:Subobject" (":" separates an object from a subobject of a non-package outer). */
    FString GetPathName(const UObject* StopOuter = nullptr) const;
    /** "ClassName PathName". */
    FString GetFullName() const;

    bool IsA(const UClass* SomeBase) const;
    template <class T> bool IsA() const { return IsA(T::StaticClass()); }

    EObjectFlags GetFlags() const { return ObjectFlags; }
    void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
    void ClearFlags(EObjectFlags FlagsToClear) { ObjectFlags &= ~FlagsToClear; }
    bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
    bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
    /** A class default object or an archetype. */
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

    bool IsPendingKill() const { return HasInternal(EInternalObjectFlags::PendingKill); }
    /** The next garbage collection frees the object and clears the reflected references to it. */
    void MarkPendingKill();
    void ClearPendingKill();
    bool IsUnreachable() const { return HasInternal(EInternalObjectFlags::Unreachable); }
    bool IsPendingKillOrUnreachable() const
    {
        return HasInternal(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
    }
    /** Root-set objects are never collected. */
    void AddToRoot() { InternalFlags |= EInternalObjectFlags::RootSet; }
    void RemoveFromRoot() { InternalFlags &= ~EInternalObjectFlags::RootSet; }
    bool IsRooted() const { return HasInternal(EInternalObjectFlags::RootSet); }

    /** A required default subobject; only inside this object's own constructor. */
    template <class TReturnType> TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        return static_cast<TReturnType*>(
            CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), bTransient));
    }
    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                    bool bTransient);

    /** Writes the properties with any of Flags into the class's section of its config file and flushes it;
     *  does nothing for a class without a config name of its own (CLASS_Config). */
    void SaveConfig(uint64 Flags = CPF_Config, const TCHAR* Filename = nullptr, FConfigCacheIni* Config = GConfig);
    /** Reads the config properties from the class's section; a key the files lack keeps its value. */
    void LoadConfig();

    UFunction* FindFunction(FName InName) const;
    UFunction* FindFunctionChecked(FName InName) const;
    /** Calls a native function with its parameters laid out in Parms as the function's parameter struct. */
    virtual void ProcessEvent(UFunction* Function, void* Parms);

    /** Called after construction, once the config properties hold their values. */
    virtual void PostInitProperties() {}
    /** Reports objects the reflected properties do not hold; overrides call the base's version. */
    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
    friend struct fenwold::engine::FObjectAccess;

    bool HasInternal(EInternalObjectFlags Flags) const { return (InternalFlags & Flags) != EInternalObjectFlags::None; }

    EObjectFlags ObjectFlags = RF_NoFlags;
    EInternalObjectFlags InternalFlags = EInternalObjectFlags::None;
    int32 InternalIndex = INDEX_NONE;
    UClass* ClassPrivate = nullptr;
    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
};

/** Not null and not pending kill. */
inline bool IsValid(const UObject* Test)
{
    return Test && !Test->IsPendingKill();
}

#include "Templates/Casts.h"
#include "UObject/Class.h"
