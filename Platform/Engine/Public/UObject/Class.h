// Engine layer: the type objects of the reflection system.
// [x] UStruct (super struct, properties, size), UClass (flags, config name, default object, constructor,
//     AddReferencedObjects, functions), UScriptStruct (flags, struct operations), UEnum ("EnumName::Value" names,
//     a generated _MAX entry), UFunction (flags, parameters, native thunk), TFieldIterator, StaticEnum
// [ ] interfaces, script bytecode, class replacement
#pragma once

#include "UObject/Object.h"

#include <memory>
#include <utility>

class FProperty;
class FFrame;

using FNativeFuncPtr = void (*)(UObject* Context, FFrame& TheStack, void* const Z_Param__Result);

class UStruct : public UObject
{
    GENERATED_BODY()
public:
    UStruct();
    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* SomeBase) const;
    /** Searches this struct, then its bases. */
    FProperty* FindPropertyByName(FName InName) const;
    /** Own properties, in declaration order. */
    const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }

private:
    friend struct fenwold::engine::FObjectAccess;

    UStruct* SuperStruct = nullptr;
    TArray<FProperty*> Properties;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;
};

class UClass : public UStruct
{
    GENERATED_BODY()
public:
    using ClassConstructorType = void (*)(const FObjectInitializer&);
    using ClassAddReferencedObjectsType = void (*)(UObject*, FReferenceCollector&);

    EClassFlags ClassFlags = CLASS_None;
    /** "Engine", "Game" or a name of its own ("TilloraConfig"): the config file is <Name>.ini. */
    FName ClassConfigName;
    ClassConstructorType ClassConstructor = nullptr;
    ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
    /** The next number MakeUniqueObjectName tries for this class. */
    int32 ClassUnique = 0;

    UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
    bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
    bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
    template <class T> bool IsChildOf() const { return UStruct::IsChildOf(T::StaticClass()); }
    using UStruct::IsChildOf;

    /** The class default object, constructed (and its config loaded) on first request. */
    UObject* GetDefaultObject(bool bCreateIfNeeded = true);
    template <class T> T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }
    /** The config file this class reads and writes: the saved one, Saved/Config/Linux/<ConfigName>.ini. */
    FString GetConfigName() const;

    UFunction* FindFunctionByName(FName InName, bool bIncludeSuper = true) const;
    const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

private:
    friend struct fenwold::engine::FObjectAccess;

    UObject* ClassDefaultObject = nullptr;
    bool bConstructingDefaultObject = false;
    TArray<UFunction*> Functions;
};

class UScriptStruct : public UStruct
{
    GENERATED_BODY()
public:
    /** What the engine does with values of a native struct. */
    struct ICppStructOps
    {
        virtual ~ICppStructOps() = default;
        virtual bool HasZeroConstructor() const = 0;
        virtual bool HasDestructor() const = 0;
        virtual bool IsPlainOldData() const = 0;
        virtual bool HasCopy() const = 0;
        virtual void Construct(void* Dest) const = 0;
        virtual void Destruct(void* Dest) const = 0;
        virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) const = 0;
        virtual int32 GetSize() const = 0;
        virtual int32 GetAlignment() const = 0;
    };

    EStructFlags StructFlags = STRUCT_NoFlags;

    ICppStructOps* GetCppStructOps() const { return CppStructOps.get(); }
    /** Copies Count values with the struct's operations. */
    void CopyScriptStruct(void* Dest, const void* Src, int32 Count = 1) const;

private:
    friend struct fenwold::engine::FObjectAccess;

    std::unique_ptr<ICppStructOps> CppStructOps;
};

class UEnum : public UObject
{
    GENERATED_BODY()
public:
    enum class ECppForm
    {
        Regular,
        Namespaced,
        EnumClass,
    };

    ECppForm GetCppForm() const { return CppForm; }
    int32 NumEnums() const { return Names.Num(); }
    /** "EnumName::Value" for an enum class. */
    FName GetNameByIndex(int32 Index) const;
    int64 GetValueByIndex(int32 Index) const;
    int32 GetIndexByValue(int64 InValue) const;
    /** NAME_None for a value the enum lacks. */
    FName GetNameByValue(int64 InValue) const;
    /** The enumerator without the enum's prefix ("Quad"). */
    FString GetNameStringByValue(int64 InValue) const;
    /** Accepts the full name or the short one; INDEX_NONE when neither matches. */
    int64 GetValueByName(FName InName) const;
    int64 GetValueByNameString(const FString& SearchString) const;
    int64 GetMaxEnumValue() const;
    bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }

private:
    friend struct fenwold::engine::FObjectAccess;

    TArray<std::pair<FName, int64>> Names;
    ECppForm CppForm = ECppForm::EnumClass;
};

class UFunction : public UStruct
{
    GENERATED_BODY()
public:
    EFunctionFlags FunctionFlags = FUNC_None;
    uint8 NumParms = 0;
    uint16 ParmsSize = 0;
    /** Offset of the return value in the parameter struct, or MAX_uint16 when there is none. */
    uint16 ReturnValueOffset = 0xffff;

    bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) != 0; }
    bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const
    {
        return (FunctionFlags & FlagsToCheck) == FlagsToCheck;
    }
    UClass* GetOwnerClass() const;
    FNativeFuncPtr GetNativeFunc() const { return Func; }
    void Invoke(UObject* Obj, FFrame& Stack, void* const Z_Param__Result);

private:
    friend struct fenwold::engine::FObjectAccess;

    FNativeFuncPtr Func = nullptr;
};

namespace EFieldIteratorFlags
{
enum SuperClassFlags
{
    ExcludeSuper = 0,
    IncludeSuper,
};
}

/** Properties of a struct: its own in declaration order, then, with IncludeSuper, those of each base. */
template <class T> class TFieldIterator
{
    static_assert(std::is_same_v<T, FProperty>, "only properties are iterated");

public:
    explicit TFieldIterator(const UStruct* InStruct,
                            EFieldIteratorFlags::SuperClassFlags SuperFlags = EFieldIteratorFlags::IncludeSuper)
        : Struct(InStruct), bIncludeSuper(SuperFlags == EFieldIteratorFlags::IncludeSuper)
    {
        SkipEmpty();
    }
    explicit operator bool() const { return Struct != nullptr; }
    TFieldIterator& operator++()
    {
        ++Index;
        SkipEmpty();
        return *this;
    }
    T* operator*() const { return Struct->GetOwnProperties()[Index]; }
    T* operator->() const { return **this; }

private:
    void SkipEmpty()
    {
        while (Struct && Index >= Struct->GetOwnProperties().Num())
        {
            Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
            Index = 0;
        }
    }

    const UStruct* Struct;
    bool bIncludeSuper;
    int32 Index = 0;
};

template <class T> UEnum* StaticEnum()
{
    if (!UE::Reflection::GStaticEnum<T>)
    {
        UE::Reflection::TypeNotBuilt("enum", typeid(T).name());
    }
    return UE::Reflection::GStaticEnum<T>;
}

#include "UObject/Package.h"
#include "UObject/UnrealType.h"
