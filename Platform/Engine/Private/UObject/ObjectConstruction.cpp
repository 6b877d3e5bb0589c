/*
 * Builds objects: StaticConstructObject checks the request, makes sure the class's default object
 * exists, picks a name and memory, and runs the constructor in place. While the constructor runs,
 * its initializer is on a per-thread stack, where UObject's constructor and CreateDefaultSubobject
 * find it. Config values are settled after the constructor and before PostInitProperties. A
 * default object gets them from its base's default object and then the ini file, other objects
 * from their class's default object.
 */
#include "UObject/ObjectAccess.h"
#include "UObject/ObjectTable.h"

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

namespace fenwold::engine
{
FUObjectThreadContext& FUObjectThreadContext::Get()
{
    // Each thread has its own context, so constructions on different threads do not see each
    // other's initializers.
    thread_local FUObjectThreadContext Context;
    return Context;
}

namespace
{
/** Config properties start as the archetype has them: the base's default object for a default object, the class's
 *  default object for any other object. */
void InitConfigProperties(UObject* Object)
{
    UClass* Class = Object->GetClass();
    UObject* Archetype = nullptr;
    if (!Object->HasAnyFlags(RF_ClassDefaultObject))
    {
        Archetype = Class->GetDefaultObject();
    }
    else if (Class->GetSuperClass())
    {
        Archetype = Class->GetSuperClass()->GetDefaultObject();
    }
    if (!Archetype || Archetype == Object)
    {
        return;
    }
    // The archetype's class drives the loop because a base's default object has no storage for
    // properties a derived class adds. If the base loaded 5 from the ini file and the derived
    // constructor set 7, the derived default object gets 5 again.
    for (TFieldIterator<FProperty> It(Archetype->GetClass()); It; ++It)
    {
        if (It->HasAnyPropertyFlags(CPF_Config))
        {
            It->CopyCompleteValue(It->ContainerPtrToValuePtr(Object), It->ContainerPtrToValuePtr(Archetype));
        }
    }
}

UObject* ConstructInPlace(void* Memory, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    // Members that the constructor leaves alone start as zero, even when the memory belonged to a
    // replaced object.
    FMemory::Memzero(Memory, Class->GetPropertiesSize());
    FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, Outer, Name, Flags);
    FUObjectThreadContext& Context = FUObjectThreadContext::Get();
    // The initializer must be on the stack before the constructor is called. Subobjects built
    // inside push their own on top and pop them again, which makes this one current once more.
    Context.InitializerStack.push_back(&Initializer);
    ++Context.IsInConstructor;
    Class->ClassConstructor(Initializer);
    --Context.IsInConstructor;
    // From here on this object can no longer create default subobjects, so PostInitProperties
    // cannot do so.
    Context.InitializerStack.pop_back();

    UObject* Object = static_cast<UObject*>(Memory);
    InitConfigProperties(Object);
    if (Object->HasAnyFlags(RF_ClassDefaultObject) && Class->HasAnyClassFlags(CLASS_Config))
    {
        // Only default objects read the ini file; other objects copy the loaded values from them.
        // The order matters, since the values copied from the base would otherwise overwrite this
        // class's own section.
        Object->LoadConfig();
    }
    Object->PostInitProperties();
    return Object;
}

void* MemoryFor(UClass* Class, UObject* Outer, FName Name)
{
    UObject* Existing = FObjectTable::Get().FindExact(Outer, Name);
    if (!Existing)
    {
        return FMemory::Malloc(Class->GetPropertiesSize(), Class->GetMinAlignment());
    }
    // The old block is reused without checking its size, which works only because the class is the
    // same.
    UE_CLOG(Existing->GetClass() != Class, LogUObjectGlobals, Fatal,
            TEXT("Objects have the same fully qualified name but different paths.\n\tNew Object: %s %s.%s\n\t"
                 "Existing Object: %s"),
            *Class->GetName(), Outer ? *Outer->GetPathName() : TEXT(""), *Name.ToString(), *Existing->GetFullName());
    UE_CLOG(Existing->IsTemplate() || Existing->IsRooted(), LogUObjectGlobals, Fatal,
            TEXT("Cannot replace %s: it is a default object, an archetype or in the root set"),
            *Existing->GetFullName());
    // Same name and class: the new object takes the old one's place, as the engine does.
    Existing->~UObject();
    // The destructor has taken the old object out of the table, so the new one can register under
    // the same name. The address is unchanged, so existing pointers now refer to the new object.
    return Existing;
}
} // namespace

UObject* TransientPackageObject()
{
    return GetTransientPackage();
}

UObject* GetDefaultObjectOf(UClass* Class)
{
    return Class->GetDefaultObject();
}

bool IsChildOfClass(const UClass* Class, const UClass* Base)
{
    return Class->IsChildOf(Base);
}

UObject* CreateDefaultObject(UClass* Class)
{
    bool& bConstructing = FObjectAccess::ConstructingDefaultObject(Class);
    // ClassDefaultObject is still null during construction, so a constructor that asks for its own
    // class's default object would start a second one without end.
    UE_CLOG(bConstructing, LogUObjectGlobals, Fatal, TEXT("Recursive default object construction of %s"),
            *Class->GetName());
    if (UClass* Super = Class->GetSuperClass())
    {
        // The base's default object must be complete first, because InitConfigProperties copies
        // config values from it.
        Super->GetDefaultObject();
    }
    bConstructing = true;
    const FName Name(FString(TEXT("Default__")) + Class->GetName());
    UObject* Object =
        StaticConstructObject(Class, Class->GetOuter(), Name, RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
    bConstructing = false;
    return Object;
}
} // namespace fenwold::engine

using namespace fenwold::engine;

FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName)
{
    check(Class);
    const FString Base = (BaseName.IsNone() ? Class->GetName() : BaseName.ToString()) + TEXT("_");
    for (;;)
    {
        // The counter belongs to the class and is shared by all outers and base names. At 3, base
        // "Door" gives "Door_3"; if that is taken under this outer, "Door_4" is tried next.
        const FName Candidate(Base + FString::FromInt(Class->ClassUnique++));
        if (!FObjectTable::Get().FindExact(Outer, Candidate))
        {
            return Candidate;
        }
    }
}

FObjectInitializer& FObjectInitializer::Get()
{
    FObjectInitializer* Current = FUObjectThreadContext::Get().TopInitializer();
    UE_CLOG(!Current, LogUObjectGlobals, Fatal,
            TEXT("FObjectInitializer::Get() can only be used inside of UObject-derived class constructors."));
    return *Current;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType,
                                                    UClass* ClassToCreateByDefault, bool, bool bIsTransient) const
{
    UE_CLOG(FUObjectThreadContext::Get().IsInConstructor == 0, LogUObjectGlobals, Fatal,
            TEXT("Subobjects cannot be created outside of UObject constructors."));
    UE_CLOG(SubobjectName.IsNone(), LogUObjectGlobals, Fatal, TEXT("Illegal default subobject name: %s"),
            *SubobjectName.ToString());
    UE_CLOG(!ClassToCreateByDefault->IsChildOf(ReturnType), LogUObjectGlobals, Fatal,
            TEXT("Default subobject %s: class %s is not a %s"), *SubobjectName.ToString(),
            *ClassToCreateByDefault->GetName(), *ReturnType->GetName());
    // Without this test, StaticConstructObject would replace an existing subobject of the same
    // name and class in place.
    UE_CLOG(FObjectTable::Get().FindExact(InOuter, SubobjectName), LogUObjectGlobals, Fatal,
            TEXT("Default subobject %s %s already exists for %s."), *ClassToCreateByDefault->GetName(),
            *SubobjectName.ToString(), *InOuter->GetFullName());
    // Only the flags in the RF_PropagateToSubObjects mask pass from the outer to the subobject.
    EObjectFlags SubobjectFlags = (InOuter->GetFlags() & RF_PropagateToSubObjects) | RF_DefaultSubObject;
    if (bIsTransient)
    {
        SubobjectFlags |= RF_Transient;
    }
    return StaticConstructObject(ClassToCreateByDefault, InOuter, SubobjectName, SubobjectFlags);
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    check(Class);
    UE_CLOG(!Outer && !Class->IsChildOf(UPackage::StaticClass()), LogUObjectGlobals, Fatal,
            TEXT("Object is not packaged: %s %s"), *Class->GetName(), *Name.ToString());
    const bool bDefaultObject = (Flags & RF_ClassDefaultObject) != 0;
    // An abstract class may still have a default object, which carries its property defaults.
    UE_CLOG(Class->HasAnyClassFlags(CLASS_Abstract) && !bDefaultObject, LogUObjectGlobals, Fatal,
            TEXT("Cannot create an object of the abstract class %s"), *Class->GetName());
    // A default object must skip this step, or it would ask for itself while it is being built.
    if (!bDefaultObject)
    {
        // The default object comes first: its constructor's work happens before any other object's.
        Class->GetDefaultObject();
    }
    if (Name.IsNone())
    {
        Name = MakeUniqueObjectName(Outer, Class);
    }
    // MemoryFor may destroy an existing object of this name, so it runs only after the checks on
    // outer and class have passed.
    return ConstructInPlace(MemoryFor(Class, Outer, Name), Class, Outer, Name, Flags);
}
