/*
 * Answers lookups over a type's inheritance chain, properties and functions, and makes a class's
 * default object on first request. The object is kept in ClassDefaultObject, so later requests
 * return the same one.
 */
#include "UObject/Class.h"

#include "Misc/Paths.h"
#include "UObject/ObjectAccess.h"

namespace fenwold::engine
{
UObject* CreateDefaultObject(UClass* Class);
FString ConfigFilenameFor(FName ConfigName);
} // namespace fenwold::engine

UStruct::UStruct() = default;

UStruct::~UStruct()
{
    // The struct owns its properties: a pointer to one must not outlive the struct.
    for (FProperty* Property : Properties)
    {
        delete Property;
    }
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        // The first pass compares the struct with itself, so a type counts as its own child. A
        // null SomeBase gives false.
        if (Struct == SomeBase)
        {
            return true;
        }
    }
    return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
    for (TFieldIterator<FProperty> It(this); It; ++It)
    {
        if (It->GetFName() == InName)
        {
            return *It;
        }
    }
    return nullptr;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
    if (!ClassDefaultObject && bCreateIfNeeded)
    {
        ClassDefaultObject = fenwold::engine::CreateDefaultObject(this);
    }
    return ClassDefaultObject;
}

FString UClass::GetConfigName() const
{
    return fenwold::engine::ConfigFilenameFor(ClassConfigName);
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
    // The most derived class is searched first, so its function hides a base's function of the
    // same name.
    for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
    {
        for (UFunction* Function : Class->Functions)
        {
            if (Function->GetFName() == InName)
            {
                return Function;
            }
        }
    }
    return nullptr;
}
