/*
 * Gives each object its identity (class, name, outer and flags) from the initializer active during
 * construction, and enters it in the object table until its destructor runs. Path names, the
 * outermost package and typed outers come from following the outer chain upwards. Type tests and
 * function lookups are handed on to the object's class.
 */
#include "UObject/Object.h"

#include "UObject/ObjectAccess.h"
#include "UObject/ObjectTable.h"

DEFINE_LOG_CATEGORY_STATIC(LogObj, Log, All);

// Uses the innermost initializer on this thread, so a constructor that takes no initializer still
// receives its class, name and outer.
UObject::UObject() : UObject(FObjectInitializer::Get()) {}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
    : ObjectFlags(ObjectInitializer.GetFlags()), ClassPrivate(ObjectInitializer.GetClass()),
      NamePrivate(ObjectInitializer.GetName()), OuterPrivate(ObjectInitializer.GetOuter())
{
    // The initializer belongs to one address. An object created by plain new or on the stack
    // inside another object's constructor would pick up that object's initializer and stop here.
    UE_CLOG(ObjectInitializer.GetObj() != this, LogObj, Fatal, TEXT("Using incorrect object initializer."));
    // Registration comes after the name and outer are set, as the table looks objects up by these.
    fenwold::engine::FObjectTable::Get().Register(this);
}

UObject::UObject(FVTableHelper&) {}

UObject::~UObject()
{
    // An object that never got a slot has nothing to unregister.
    if (InternalIndex != INDEX_NONE)
    {
        fenwold::engine::FObjectTable::Get().Unregister(this);
    }
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->GetOuter())
    {
        Top = Top->GetOuter();
    }
    // The cast relies on the rule that only packages are constructed without an outer.
    return const_cast<UPackage*>(static_cast<const UPackage*>(Top));
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
    // The search starts at the outer, so the object itself is never returned.
    for (UObject* Outer = OuterPrivate; Outer; Outer = Outer->GetOuter())
    {
        if (Outer->IsA(Target))
        {
            return Outer;
        }
    }
    return nullptr;
}

UWorld* UObject::GetWorld() const
{
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
    if (this == StopOuter)
    {
        return TEXT("None");
    }
    FString Result;
    // StopOuter and everything above it are left out, so the path is relative to it.
    if (OuterPrivate && OuterPrivate != StopOuter)
    {
        Result = OuterPrivate->GetPathName(StopOuter);
        // A package's direct objects follow a '.', subobjects of an object a ':'.
        const bool bOuterIsPackage = OuterPrivate->GetOuter() == nullptr;
        // In "/Game/Map.Map:Level.Door", Map sits directly in the package and follows '.', Level
        // sits in the top object Map and follows ':', and Door, one level deeper, follows '.'
        // again.
        const bool bOuterIsTopObject = !bOuterIsPackage && OuterPrivate->GetOuter()->GetOuter() == nullptr;
        Result += (bOuterIsPackage || !bOuterIsTopObject) ? TEXT(".") : TEXT(":");
    }
    return Result + GetName();
}

FString UObject::GetFullName() const
{
    return (ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

void UObject::MarkPendingKill()
{
    check(!IsRooted());
    // This only sets a flag; the object stays in memory until a collection finds it unreachable.
    InternalFlags |= EInternalObjectFlags::PendingKill;
}

void UObject::ClearPendingKill()
{
    InternalFlags &= ~EInternalObjectFlags::PendingKill;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                         bool bTransient)
{
    FObjectInitializer* CurrentInitializer = fenwold::engine::FUObjectThreadContext::Get().TopInitializer();
    UE_CLOG(!CurrentInitializer, LogObj, Fatal, TEXT("No object initializer found during construction."));
    // A subobject can be created only by the object whose constructor is innermost at the moment,
    // not on behalf of another one.
    UE_CLOG(CurrentInitializer->GetObj() != this, LogObj, Fatal, TEXT("Using incorrect object initializer."));
    return CurrentInitializer->CreateDefaultSubobject(this, SubobjectName, ReturnType, ClassToCreateByDefault, true,
                                                      bTransient);
}

UFunction* UObject::FindFunction(FName InName) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
    UFunction* Result = FindFunction(InName);
    // A missing function is fatal here, whereas FindFunction returns null for it.
    UE_CLOG(!Result, LogObj, Fatal, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetFullName());
    return Result;
}

void UObject::AddReferencedObjects(UObject*, FReferenceCollector&) {}
