// Engine layer: property records, the reflected members of a class, struct or function.
// [x] FProperty: name, kind, flags, offset, size, owner, the referenced class / struct / enum / inner property,
//     value pointers, copy, text export and import (bool, integers, floats, strings, names, texts, enums, structs;
//     object and class references on import)
// [ ] fixed-size arrays (every property has one element), maps, sets, delegates, bit-field bools
#pragma once

#include "UObject/Class.h"

#include <functional>

/** The property types the layer knows, in place of the engine's property classes. */
enum class EPropertyKind : uint8
{
    Bool,
    Int8,
    Int16,
    Int,
    Int64,
    Byte,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Double,
    Str,
    Name,
    Text,
    Enum,
    Object,
    Class,
    Struct,
    Array,
};

class FProperty
{
public:
    /** Lifetime and copy of one value, by the C++ type's own operations. */
    struct FValueOps
    {
        void (*Construct)(void* Value);
        void (*Destruct)(void* Value);
        void (*Copy)(void* Dest, const void* Src);
    };
    /** Element access of an array property's value. */
    struct FArrayOps
    {
        int32 (*Num)(const void* Array);
        void* (*Element)(void* Array, int32 Index);
        void (*Resize)(void* Array, int32 NewNum);
    };

    FProperty(FName InName, EPropertyKind InKind, int32 InOffset, int32 InElementSize, int32 InAlignment,
              uint64 InFlags, FValueOps InOps)
        : Name(InName), Kind(InKind), Offset(InOffset), ElementSize(InElementSize), Alignment(InAlignment),
          PropertyFlags(InFlags), ValueOps(InOps)
    {
    }
    FProperty(const FProperty&) = delete;
    FProperty& operator=(const FProperty&) = delete;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    EPropertyKind GetKind() const { return Kind; }
    int32 GetOffset_ForInternal() const { return Offset; }
    int32 GetSize() const { return ElementSize * ArrayDim; }
    bool HasAnyPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
    bool HasAllPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
    UStruct* GetOwnerStruct() const { return Owner; }
    UClass* GetOwnerClass() const { return Cast<UClass>(Owner); }

    template <class T = void> T* ContainerPtrToValuePtr(void* Container) const
    {
        return reinterpret_cast<T*>(static_cast<uint8*>(Container) + Offset);
    }
    template <class T = void> const T* ContainerPtrToValuePtr(const void* Container) const
    {
        return reinterpret_cast<const T*>(static_cast<const uint8*>(Container) + Offset);
    }

    void CopyCompleteValue(void* Dest, const void* Src) const { ValueOps.Copy(Dest, Src); }
    /** True when the value's references hold objects (object, class, or structs and arrays of them). */
    bool ContainsObjectReference() const;
    /** Calls Visit with each object or class reference inside the value at Value. */
    void VisitObjectReferences(void* Value, const std::function<void(UObject*& Reference)>& Visit) const;

    /** The value as config and asset text: True/False, decimal numbers, strings as they are, enumerators by their
     *  short name, structs as "(Member=Value,...)". False for kinds that have no text form here. */
    bool ExportText(FString& Out, const void* Value) const;
    /** Parses the whole of Buffer into the value at Value; on failure the value is unchanged and Error says why. */
    bool ImportText(const FString& Buffer, void* Value, FString& Error) const;

    FName Name;
    EPropertyKind Kind;
    int32 Offset;
    int32 ElementSize;
    int32 Alignment;
    int32 ArrayDim = 1;
    uint64 PropertyFlags;
    /** The owning class, struct or function. */
    UStruct* Owner = nullptr;
    /** Object: the class pointed to. Class: UClass. */
    UClass* PropertyClass = nullptr;
    /** Class: the base the referenced class must derive from. */
    UClass* MetaClass = nullptr;
    UScriptStruct* Struct = nullptr;
    UEnum* Enum = nullptr;
    /** Array: the element property. */
    std::unique_ptr<FProperty> Inner;
    FArrayOps ArrayOps{};

private:
    FValueOps ValueOps;
};
