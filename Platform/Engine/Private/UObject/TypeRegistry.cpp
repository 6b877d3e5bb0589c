/*
 * Builds the reflection objects for queued C++ types. An FQueuedType queues itself on
 * construction, and BuildQueuedTypes then works in phases: create an empty object for each entry,
 * give those objects their classes, and link them with bases, properties and functions from the
 * recipes. The phases let types refer to one another regardless of queue order.
 * ConstructDefaultObjects relies on the finished list in Built, and ResetQueuedTypes clears it so
 * that the queue can be built again.
 */
#include "UObject/TypeRegistry.h"

#include "UObject/ObjectAccess.h"
#include "UObject/ObjectTable.h"
#include "UObject/ReflectionRegistration.h"

#include <algorithm>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogClass, Log, All);

namespace UE::Reflection
{
namespace
{
// Created on first use, because entries may be constructed during static initialisation, before a
// plain global here would be ready. It is not deleted, as the entries' destructors still use it at
// exit.
std::vector<FQueuedType*>& Queue()
{
    static auto* const Entries = new std::vector<FQueuedType*>;
    return *Entries;
}

struct FBuiltType
{
    FQueuedType* Entry;
    UObject* TypeObject;
};

std::vector<FBuiltType>& Built()
{
    static auto* const Types = new std::vector<FBuiltType>;
    return *Types;
}

/** What a config file can hold: values with a text form. */
bool IsConfigStorable(const FProperty& Property)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    case EPropertyKind::Array:
        return false;
    default:
        return true;
    }
}

// Called while linking, when the type objects already exist, so the resolvers can find types from
// anywhere in the queue. A type that cannot be resolved is fatal. Array properties recurse once
// more for their element type.
FProperty* BuildProperty(const FPropertyRecipe& Recipe, UStruct* Owner)
{
    auto* Property =
        new FProperty(Recipe.Name, Recipe.Kind, Recipe.Offset, Recipe.Size, Recipe.Alignment, Recipe.Flags, Recipe.Ops);
    Property->Owner = Owner;
    const auto Unresolved = [&]
    {
        UE_LOG(LogClass, Fatal, TEXT("Property %s of %s has a type that is not registered (%s)"),
               *Recipe.Name.ToString(), *Owner->GetName(), Recipe.TypeName);
    };
    if (Recipe.ResolveClass)
    {
        UClass* Referenced = Recipe.ResolveClass();
        if (!Referenced)
        {
            Unresolved();
        }
        const bool bClassReference = Recipe.Kind == EPropertyKind::Class;
        // A class reference limited to X stores a UClass, so PropertyClass becomes UClass and X
        // goes to MetaClass. For an object reference X itself is the PropertyClass.
        Property->PropertyClass = bClassReference ? UClass::StaticClass() : Referenced;
        Property->MetaClass = bClassReference ? Referenced : nullptr;
    }
    // The assignment inside the condition is intended: it stores the resolved type and tests it
    // for null in one go.
    if (Recipe.ResolveStruct && !(Property->Struct = Recipe.ResolveStruct()))
    {
        Unresolved();
    }
    if (Recipe.ResolveEnum && !(Property->Enum = Recipe.ResolveEnum()))
    {
        Unresolved();
    }
    if (Recipe.Inner)
    {
        Property->Inner.reset(BuildProperty(*Recipe.Inner, Owner));
        Property->ArrayOps = Recipe.ArrayOps;
    }
    return Property;
}

// The size of Owner must be set beforehand, since the bounds check uses it: with a size of 16, a
// property of 8 bytes at offset 12 would end at 20 and is fatal.
void AddProperties(UStruct* Owner, const std::vector<FPropertyRecipe>& Recipes)
{
    using fenwold::engine::FObjectAccess;
    for (const FPropertyRecipe& Recipe : Recipes)
    {
        UE_CLOG(Recipe.Offset < 0 || Recipe.Offset + Recipe.Size > Owner->GetPropertiesSize(), LogClass, Fatal,
                TEXT("Property %s lies outside %s"), *Recipe.Name.ToString(), *Owner->GetName());
        FObjectAccess::Properties(Owner).Add(BuildProperty(Recipe, Owner));
    }
}

UFunction* BuildFunction(UClass* Class, const FFunctionRecipe& Recipe)
{
    using fenwold::engine::FObjectAccess;
    auto* Function = fenwold::engine::NewBootstrapObject<UFunction>(Class, Recipe.Name, UFunction::StaticClass());
    Function->FunctionFlags = Recipe.Flags;
    FObjectAccess::Func(Function) = Recipe.Thunk;
    // The parameter block plays the part of the struct here, and its size has to be in place
    // before AddProperties checks the parameters against it.
    FObjectAccess::PropertiesSize(Function) = Recipe.ParmsSize;
    FObjectAccess::MinAlignment(Function) = Recipe.ParmsAlignment;
    AddProperties(Function, Recipe.Params);
    Function->ParmsSize = static_cast<uint16>(Recipe.ParmsSize);
    Function->NumParms = static_cast<uint8>(Recipe.Params.size());
    for (const FPropertyRecipe& Param : Recipe.Params)
    {
        // ProcessEvent uses this offset to find where the result goes.
        if (Param.Flags & CPF_ReturnParm)
        {
            Function->ReturnValueOffset = static_cast<uint16>(Param.Offset);
        }
    }
    return Function;
}

// Goes by the C++ type, since the object was created before its reflected class could be relied
// on. The first match wins, and an object that fits none of the tests is taken for a package.
void SetTypeObjectClass(UObject* Object)
{
    UClass* Class = dynamic_cast<UFunction*>(Object)       ? UFunction::StaticClass()
                    : dynamic_cast<UClass*>(Object)        ? UClass::StaticClass()
                    : dynamic_cast<UScriptStruct*>(Object) ? UScriptStruct::StaticClass()
                    : dynamic_cast<UEnum*>(Object)         ? UEnum::StaticClass()
                                                           : UPackage::StaticClass();
    fenwold::engine::FObjectAccess::SetClass(Object, Class);
}

// Links bases before the types that derive from them, because LinkClass copies flags and the
// config name from its base. It sweeps the list until nothing is left: with C on B, B on A, and A
// queued in that order, the first sweep links A, the second B and the third C.
void LinkInOrder()
{
    std::vector<UObject*> Linked;
    std::vector<FQueuedType*> Pending;
    for (const FBuiltType& Type : Built())
    {
        Pending.push_back(Type.Entry);
    }
    while (!Pending.empty())
    {
        const size_t Before = Pending.size();
        for (auto It = Pending.begin(); It != Pending.end();)
        {
            UObject* Prerequisite = (*It)->LinkPrerequisite();
            if (Prerequisite && std::find(Linked.begin(), Linked.end(), Prerequisite) == Linked.end())
            {
                ++It;
                continue;
            }
            (*It)->Link();
            const auto Own =
                std::find_if(Built().begin(), Built().end(), [&](const FBuiltType& Type) { return Type.Entry == *It; });
            Linked.push_back(Own->TypeObject);
            // erase returns the entry that follows, so the iterator is not advanced here.
            It = Pending.erase(It);
        }
        // A sweep that links nothing cannot succeed later either: a base is missing, or the types
        // wait for each other.
        UE_CLOG(Pending.size() == Before, LogClass, Fatal, TEXT("The base of %s is never registered"),
                Pending.front()->Name);
    }
}
} // namespace

FQueuedType::FQueuedType(const TCHAR* InPackageName, const TCHAR* InName) : PackageName(InPackageName), Name(InName)
{
    Queue().push_back(this);
}

// Takes the entry out of the queue, which would otherwise keep a pointer to a destroyed object.
FQueuedType::~FQueuedType()
{
    auto& Entries = Queue();
    Entries.erase(std::remove(Entries.begin(), Entries.end(), this), Entries.end());
}

void TypeNotBuilt(const char* Kind, const char* MangledName)
{
    UE_LOG(LogClass, Fatal, TEXT("The %s %s is not built: it is not registered, or the engine has not started"), Kind,
           MangledName);
}

void UnresolvedBase(const TCHAR* TypeName)
{
    UE_LOG(LogClass, Fatal, TEXT("The base class of %s is not registered"), TypeName);
}

// Makes just the shell of a class. Its own class is null until SetTypeObjectClass runs, and its
// base, properties and functions arrive with LinkClass.
UClass* NewClassObject(UPackage* Package, const TCHAR* Name, int32 Size, int32 Alignment,
                       UClass::ClassConstructorType Constructor,
                       UClass::ClassAddReferencedObjectsType AddReferencedObjects)
{
    using fenwold::engine::FObjectAccess;
    auto* Class = fenwold::engine::NewBootstrapObject<UClass>(Package, FName(Name), nullptr);
    FObjectAccess::PropertiesSize(Class) = Size;
    FObjectAccess::MinAlignment(Class) = Alignment;
    Class->ClassConstructor = Constructor;
    Class->ClassAddReferencedObjects = AddReferencedObjects;
    return Class;
}

void LinkClass(UClass* Class, UClass* SuperClass, FClassRecipe&& Recipe)
{
    using fenwold::engine::FObjectAccess;
    FObjectAccess::SuperStruct(Class) = SuperClass;
    // The recipe's flags are joined by those of the base that are in CLASS_Inherit. As the base
    // has been linked by now, they include what it took from its own base.
    Class->ClassFlags = Recipe.ClassFlags | CLASS_Native | CLASS_MatchedSerializers |
                        (SuperClass ? SuperClass->ClassFlags & CLASS_Inherit : CLASS_None);
    // The recipe's own name wins, then the name of the base, and a class with neither uses
    // "Engine".
    Class->ClassConfigName = !Recipe.ConfigName.IsNone() ? Recipe.ConfigName
                             : SuperClass                ? SuperClass->ClassConfigName
                                                         : FName(TEXT("Engine"));
    AddProperties(Class, Recipe.Properties);
    for (const FProperty* Property : Class->GetOwnProperties())
    {
        // Checked at start-up, so an unsupported config property shows up before a config file is
        // read or written for it.
        UE_CLOG(Property->HasAnyPropertyFlags(CPF_Config) && !IsConfigStorable(*Property), LogClass, Fatal,
                TEXT("Config property %s of %s has a type the config files cannot hold"), *Property->GetName(),
                *Class->GetName());
    }
    for (const FFunctionRecipe& Function : Recipe.Functions)
    {
        FObjectAccess::Functions(Class).Add(BuildFunction(Class, Function));
    }
}

UScriptStruct* NewStructObject(UPackage* Package, const TCHAR* Name, std::unique_ptr<UScriptStruct::ICppStructOps> Ops)
{
    using fenwold::engine::FObjectAccess;
    auto* Struct = fenwold::engine::NewBootstrapObject<UScriptStruct>(Package, FName(Name), nullptr);
    FObjectAccess::PropertiesSize(Struct) = Ops->GetSize();
    FObjectAccess::MinAlignment(Struct) = Ops->GetAlignment();
    // The move comes last because size and alignment are read through Ops, which is null
    // afterwards.
    FObjectAccess::StructOps(Struct) = std::move(Ops);
    return Struct;
}

void LinkStruct(UScriptStruct* Struct, UScriptStruct* SuperStruct, FStructRecipe&& Recipe)
{
    fenwold::engine::FObjectAccess::SuperStruct(Struct) = SuperStruct;
    Struct->StructFlags = Recipe.StructFlags;
    AddProperties(Struct, Recipe.Properties);
}

UEnum* NewEnumObject(UPackage* Package, const TCHAR* Name)
{
    return fenwold::engine::NewBootstrapObject<UEnum>(Package, FName(Name), nullptr);
}

void LinkEnum(UEnum* Enum, FEnumRecipe&& Recipe)
{
    using fenwold::engine::FObjectAccess;
    auto& Names = FObjectAccess::EnumNames(Enum);
    FObjectAccess::CppForm(Enum) = Recipe.CppForm;
    bool bHasMax = false;
    for (const auto& [Name, Value] : Recipe.Values)
    {
        Names.Add({FName(Name), Value});
        // One entry ending in "_MAX", in exactly this case, is enough to suppress the generated
        // one.
        bHasMax |= Name.EndsWith(TEXT("_MAX"), ESearchCase::CaseSensitive);
    }
    if (!bHasMax)
    {
        // The engine gives every enum a "<Enum>_MAX" entry one above the largest value.
        const FString EnumName = Enum->GetName();
        // A regular enum E gets "E_MAX"; the other forms get the scoped "E::E_MAX".
        const FString MaxName = Recipe.CppForm == UEnum::ECppForm::Regular
                                    ? EnumName + TEXT("_MAX")
                                    : EnumName + TEXT("::") + EnumName + TEXT("_MAX");
        // Values 0, 1 and 5 give 6, and an enum without entries gives 0.
        const int64 MaxValue = Names.IsEmpty() ? 0 : Enum->GetMaxEnumValue() + 1;
        Names.Add({FName(MaxName), MaxValue});
    }
}
} // namespace UE::Reflection

namespace fenwold::engine
{
UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName)
{
    const FName Name(PackageName);
    if (UObject* Existing = FObjectTable::Get().FindExact(nullptr, Name))
    {
        return static_cast<UPackage*>(Existing);
    }
    // May be read before the package class is ready; BuildQueuedTypes sets the class of its
    // packages again once the types exist.
    UClass* PackageClass = UE::Reflection::GStaticClass<UPackage>;
    auto* Package = NewBootstrapObject<UPackage>(nullptr, Name, PackageClass);
    Package->SetPackageFlags(PKG_CompiledIn);
    return Package;
}

void BuildQueuedTypes()
{
    using namespace UE::Reflection;
    // A second build needs ResetQueuedTypes first, or types would be created and linked twice.
    check(Built().empty());
    std::vector<UPackage*> Packages;
    for (FQueuedType* Entry : Queue())
    {
        UPackage* Package = FindOrCreateScriptPackage(Entry->PackageName);
        if (std::find(Packages.begin(), Packages.end(), Package) == Packages.end())
        {
            Packages.push_back(Package);
        }
        Built().push_back({Entry, Entry->CreateTypeObject(Package)});
    }
    // Waits until the whole queue has objects, because the classes assigned here are themselves
    // queue entries that may come late.
    for (UPackage* Package : Packages)
    {
        SetTypeObjectClass(Package);
    }
    for (const FBuiltType& Type : Built())
    {
        SetTypeObjectClass(Type.TypeObject);
    }
    LinkInOrder();
}

// Runs after BuildQueuedTypes, as it walks the list that leaves behind. Structs and enums in it
// are skipped.
void ConstructDefaultObjects()
{
    for (const UE::Reflection::FBuiltType& Type : UE::Reflection::Built())
    {
        if (auto* Class = dynamic_cast<UClass*>(Type.TypeObject))
        {
            Class->GetDefaultObject();
        }
    }
}

// The entries stay queued and only their built state is dropped.
void ResetQueuedTypes()
{
    for (const UE::Reflection::FBuiltType& Type : UE::Reflection::Built())
    {
        Type.Entry->Reset();
    }
    UE::Reflection::Built().clear();
}
} // namespace fenwold::engine
