// The layer's own access to the private state of objects and type objects.
#pragma once

#include "UObject/Object.h"

#include <vector>

namespace fenwold::engine
{
// Most accessors return references to the private members, so callers change the object itself and
// must keep its invariants.
struct FObjectAccess
{
    static int32& Index(UObject* Object) { return Object->InternalIndex; }
    static EInternalObjectFlags& InternalFlags(UObject* Object) { return Object->InternalFlags; }
    static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }

    static UStruct*& SuperStruct(UStruct* Struct) { return Struct->SuperStruct; }
    // ~UStruct deletes what this array holds, so a property added here passes into the struct's
    // ownership.
    static TArray<FProperty*>& Properties(UStruct* Struct) { return Struct->Properties; }
    static int32& PropertiesSize(UStruct* Struct) { return Struct->PropertiesSize; }
    static int32& MinAlignment(UStruct* Struct) { return Struct->MinAlignment; }

    // Reads the stored pointer without creating the object, unlike UClass::GetDefaultObject; it
    // can be null.
    static UObject*& DefaultObject(UClass* Class) { return Class->ClassDefaultObject; }
    // True while the default object is being built, which is how CreateDefaultObject detects
    // recursion.
    static bool& ConstructingDefaultObject(UClass* Class) { return Class->bConstructingDefaultObject; }
    static TArray<UFunction*>& Functions(UClass* Class) { return Class->Functions; }

    static std::unique_ptr<UScriptStruct::ICppStructOps>& StructOps(UScriptStruct* Struct)
    {
        // The struct keeps ownership; assigning through the reference destroys the previous
        // operations object.
        return Struct->CppStructOps;
    }
    static TArray<std::pair<FName, int64>>& EnumNames(UEnum* Enum) { return Enum->Names; }
    static UEnum::ECppForm& CppForm(UEnum* Enum) { return Enum->CppForm; }
    static FNativeFuncPtr& Func(UFunction* Function) { return Function->Func; }
};

/** What the thread is constructing. */
struct FUObjectThreadContext
{
    // Points to initializers that live in ConstructInPlace's stack frames, so an entry is valid
    // only until its constructor returns. The last one belongs to the innermost object.
    std::vector<FObjectInitializer*> InitializerStack;
    /** Nesting depth of object constructors running now. */
    int32 IsInConstructor = 0;

    static FUObjectThreadContext& Get();
    FObjectInitializer* TopInitializer() const { return InitializerStack.empty() ? nullptr : InitializerStack.back(); }
};
} // namespace fenwold::engine
