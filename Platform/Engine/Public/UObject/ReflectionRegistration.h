// Engine layer: reflection registration, written by hand where the engine's header tool would generate it.
// [x] UE_REGISTER_CLASS (registered name, class flags, config name, properties, native functions with their
//     parameter struct and exec thunk), UE_REGISTER_STRUCT (properties; struct operations from TStructOpsTypeTraits),
//     UE_REGISTER_ENUM ("EnumName::Value" names); queued at static initialisation, built at engine start-up, after
//     which every class default object is constructed
// [x] property specifiers as the flags the header tool sets for them (UE::PropertySpecifiers): EditAnywhere,
//     EditDefaultsOnly, VisibleAnywhere, BlueprintReadWrite, BlueprintReadOnly, Config, Transient,
//     DuplicateTransient, NoClear, Interp, ReplicatedUsing, the section's Public / Protected / Private, and
//     InstancedComponent for a pointer to a component
// [ ] declaration checksums, hot reload, reflected delegates and interfaces; constants for parameter flags (written
//     as CPF_ flags); flags the header tool derives from a property's type (the registration writes
//     InstancedComponent itself)
//
// Each module has one registration file. It states what the header tool would generate from the module's headers,
// one block per type, in declaration order, so that a reviewer can hold it next to the UCLASS / UPROPERTY lines:
//
//     #include "UObject/ReflectionRegistration.h"
//     #include "GVar.h"
//
//     using namespace UE::PropertySpecifiers;
//
//     UE_REGISTER_ENUM(ETLFlower, "/Script/Tillora", "ETLFlower")
//     {
//         Enum.Value("ETLFlower::Daisy", ETLFlower::Daisy);
//         Enum.Value("ETLFlower::Viola", ETLFlower::Viola);
//     }
//
//     // UPROPERTY(EditAnywhere, BlueprintReadWrite) FVector2D Center; in a public section
//     UE_REGISTER_STRUCT(FCanvasUVQuad, "/Script/Tillora", "CanvasUVQuad")
//     {
//         Struct.Property("Center", &FCanvasUVQuad::Center, EditAnywhere | BlueprintReadWrite | Public);
//     }
//
//     // UCLASS(config = TilloraConfig) class UGVar : public UObject
//     UE_REGISTER_CLASS(UGVar, "/Script/Tillora", "GVar", CLASS_RequiredAPI | CLASS_Config)
//     {
//         Class.Config("TilloraConfig");
//         Class.Property("subSpaceMaxWidth", &UGVar::subSpaceMaxWidth, EditDefaultsOnly | Config | Public);
//     }
//
//     // A native function: its parameter struct, as the header tool lays it out, and its exec thunk.
//     struct FDrawQuadsParms { UCanvas* Canvas; TArray<FCanvasUVQuad> Quads; };
//     static DEFINE_FUNCTION(execDrawQuads)
//     {
//         P_GET_OBJECT(UCanvas, Z_Param_Canvas);
//         P_GET_TARRAY_REF(FCanvasUVQuad, Z_Param_Out_Quads);
//         P_FINISH;
//         P_NATIVE_BEGIN;
//         UMyLibrary::DrawQuads(Z_Param_Canvas, Z_Param_Out_Quads);
//         P_NATIVE_END;
//     }
//     UE_REGISTER_CLASS(UMyLibrary, "/Script/Tillora", "MyLibrary", CLASS_None)
//     {
//         Class.Function<FDrawQuadsParms>("DrawQuads", &execDrawQuads, FUNC_Final | FUNC_Native | FUNC_Static)
//             .Param("Canvas", &FDrawQuadsParms::Canvas, CPF_Parm)
//             .Param("Quads", &FDrawQuadsParms::Quads, CPF_Parm | CPF_OutParm | CPF_ReferenceParm);
//     }
//
// What the layer fills in itself: the base class (the class's Super), CLASS_Native and CLASS_MatchedSerializers,
// the base's inheritable class flags (CLASS_Inherit) and config name when the class names none, STRUCT_Native,
// each property's kind, size and offset (from the member pointer), the class and struct sizes, the constructor form
// (the class's FObjectInitializer constructor when it has one, else its default constructor) and the
// AddReferencedObjects function (the nearest one the class declares or inherits). Property flags are taken as
// written. A property type must be one of: bool, the integer types, float, double, FString, FName, FText, a
// registered enum, a pointer to a registered class, UClass* or TSubclassOf<T>, a registered struct, or a TArray of
// one of these.
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/Stack.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

/** Struct operations a struct may change by specialising TStructOpsTypeTraits (with these as the defaults). */
struct TStructOpsTypeTraitsBase2Defaults
{
    enum
    {
        WithZeroConstructor = false,
        WithNoDestructor = false,
        WithCopy = true,
    };
};
template <class T> struct TStructOpsTypeTraitsBase2 : TStructOpsTypeTraitsBase2Defaults
{
};
template <class T> struct TStructOpsTypeTraits : TStructOpsTypeTraitsBase2<T>
{
};

/** The flags the header tool sets for each property specifier, so that a registration line reads like its UPROPERTY
 *  line: UPROPERTY(VisibleAnywhere, BlueprintReadOnly) in a private section is
 *  `VisibleAnywhere | BlueprintReadOnly | Private`. Registration files open the namespace with a using-directive. */
namespace UE::PropertySpecifiers
{
constexpr EPropertyFlags EditAnywhere = CPF_Edit;
constexpr EPropertyFlags EditDefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance;
constexpr EPropertyFlags VisibleAnywhere = CPF_Edit | CPF_EditConst;
constexpr EPropertyFlags BlueprintReadWrite = CPF_BlueprintVisible;
constexpr EPropertyFlags BlueprintReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr EPropertyFlags Config = CPF_Config;
constexpr EPropertyFlags Transient = CPF_Transient;
constexpr EPropertyFlags DuplicateTransient = CPF_DuplicateTransient;
constexpr EPropertyFlags NoClear = CPF_NoClear;
/** Interp makes the property editable and Blueprint-visible as well. */
constexpr EPropertyFlags Interp = CPF_Edit | CPF_BlueprintVisible | CPF_Interp;
/** ReplicatedUsing = OnRep_Function; the function's name is not kept. */
constexpr EPropertyFlags ReplicatedUsing = CPF_Net | CPF_RepNotify;

/** Not a specifier: what the header tool adds for a pointer to a class that is instanced by default, as every
 *  component class is. */
constexpr EPropertyFlags InstancedComponent = CPF_ExportObject | CPF_InstancedReference;

/** The section the member is declared in. A protected member is also script-protected. */
constexpr EPropertyFlags Public = CPF_NativeAccessSpecifierPublic;
constexpr EPropertyFlags Protected = CPF_Protected | CPF_NativeAccessSpecifierProtected;
constexpr EPropertyFlags Private = CPF_NativeAccessSpecifierPrivate;
} // namespace UE::PropertySpecifiers

namespace UE::Reflection
{
/** What it takes to make one FProperty once the type objects exist. */
struct FPropertyRecipe
{
    FName Name;
    EPropertyKind Kind = EPropertyKind::Int;
    int32 Offset = 0;
    int32 Size = 0;
    int32 Alignment = 1;
    uint64 Flags = 0;
    FProperty::FValueOps Ops{};
    UClass* (*ResolveClass)() = nullptr;
    UScriptStruct* (*ResolveStruct)() = nullptr;
    UEnum* (*ResolveEnum)() = nullptr;
    std::shared_ptr<FPropertyRecipe> Inner;
    FProperty::FArrayOps ArrayOps{};
    /** The C++ type, for messages. */
    const char* TypeName = "";
};

struct FFunctionRecipe
{
    FName Name;
    FNativeFuncPtr Thunk = nullptr;
    EFunctionFlags Flags = FUNC_None;
    int32 ParmsSize = 0;
    int32 ParmsAlignment = 1;
    std::vector<FPropertyRecipe> Params;
};

struct FClassRecipe
{
    EClassFlags ClassFlags = CLASS_None;
    FName ConfigName;
    std::vector<FPropertyRecipe> Properties;
    std::vector<FFunctionRecipe> Functions;
};

struct FStructRecipe
{
    EStructFlags StructFlags = STRUCT_NoFlags;
    std::vector<FPropertyRecipe> Properties;
};

struct FEnumRecipe
{
    UEnum::ECppForm CppForm = UEnum::ECppForm::EnumClass;
    std::vector<std::pair<FString, int64>> Values;
};

/** A type waiting in the start-up queue. Building happens in two passes: every type object first, then links. */
class FQueuedType
{
public:
    FQueuedType(const TCHAR* InPackageName, const TCHAR* InName);
    virtual ~FQueuedType();
    FQueuedType(const FQueuedType&) = delete;
    FQueuedType& operator=(const FQueuedType&) = delete;

    virtual UObject* CreateTypeObject(UPackage* Package) = 0;
    /** The base class that must be linked first, or null. */
    virtual UObject* LinkPrerequisite() const { return nullptr; }
    virtual void Link() = 0;
    /** Forgets the type object (at engine shut-down). */
    virtual void Reset() = 0;

    const TCHAR* const PackageName;
    const TCHAR* const Name;
};

UClass* NewClassObject(UPackage* Package, const TCHAR* Name, int32 Size, int32 Alignment,
                       UClass::ClassConstructorType Constructor,
                       UClass::ClassAddReferencedObjectsType AddReferencedObjects);
void LinkClass(UClass* Class, UClass* SuperClass, FClassRecipe&& Recipe);
UScriptStruct* NewStructObject(UPackage* Package, const TCHAR* Name, std::unique_ptr<UScriptStruct::ICppStructOps> Ops);
void LinkStruct(UScriptStruct* Struct, UScriptStruct* SuperStruct, FStructRecipe&& Recipe);
UEnum* NewEnumObject(UPackage* Package, const TCHAR* Name);
void LinkEnum(UEnum* Enum, FEnumRecipe&& Recipe);
[[noreturn]] void UnresolvedBase(const TCHAR* TypeName);

/** Itanium C++ ABI: a data member pointer holds the member's offset. */
template <class Owner, class Value> int32 MemberOffset(Value Owner::*Member)
{
    static_assert(sizeof(Member) == sizeof(std::ptrdiff_t));
    std::ptrdiff_t Offset;
    std::memcpy(&Offset, &Member, sizeof(Offset));
    return static_cast<int32>(Offset);
}

template <class T> struct TArrayElement
{
};
template <class E> struct TArrayElement<TArray<E>>
{
    using Type = E;
};
template <class T> struct TSubclassOfBase
{
};
template <class B> struct TSubclassOfBase<TSubclassOf<B>>
{
    using Type = B;
};

template <class T> constexpr bool TIsArray = requires
{
    typename TArrayElement<T>::Type;
};
template <class T> constexpr bool TIsSubclassOf = requires
{
    typename TSubclassOfBase<T>::Type;
};

template <class T> constexpr EPropertyKind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return EPropertyKind::Bool;
    else if constexpr (std::is_enum_v<T>)
        return EPropertyKind::Enum;
    else if constexpr (std::is_same_v<T, int8>)
        return EPropertyKind::Int8;
    else if constexpr (std::is_same_v<T, int16>)
        return EPropertyKind::Int16;
    else if constexpr (std::is_same_v<T, int32>)
        return EPropertyKind::Int;
    else if constexpr (std::is_same_v<T, int64>)
        return EPropertyKind::Int64;
    else if constexpr (std::is_same_v<T, uint8>)
        return EPropertyKind::Byte;
    else if constexpr (std::is_same_v<T, uint16>)
        return EPropertyKind::UInt16;
    else if constexpr (std::is_same_v<T, uint32>)
        return EPropertyKind::UInt32;
    else if constexpr (std::is_same_v<T, uint64>)
        return EPropertyKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return EPropertyKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return EPropertyKind::Double;
    else if constexpr (std::is_same_v<T, FString>)
        return EPropertyKind::Str;
    else if constexpr (std::is_same_v<T, FName>)
        return EPropertyKind::Name;
    else if constexpr (std::is_same_v<T, FText>)
        return EPropertyKind::Text;
    else if constexpr (std::is_same_v<T, UClass*> || TIsSubclassOf<T>)
        return EPropertyKind::Class;
    else if constexpr (std::is_pointer_v<T>)
    {
        static_assert(std::is_base_of_v<UObject, std::remove_pointer_t<T>>,
                      "a pointer property must point to an object");
        return EPropertyKind::Object;
    }
    else if constexpr (TIsArray<T>)
        return EPropertyKind::Array;
    else
    {
        static_assert(std::is_class_v<T>, "unsupported property type");
        return EPropertyKind::Struct;
    }
}

template <class T> FPropertyRecipe MakeRecipe(const TCHAR* Name, int32 Offset, uint64 Flags)
{
    FPropertyRecipe Recipe;
    Recipe.Name = FName(Name);
    Recipe.Kind = KindOf<T>();
    Recipe.Offset = Offset;
    Recipe.Size = sizeof(T);
    Recipe.Alignment = alignof(T);
    Recipe.Flags = Flags;
    Recipe.TypeName = typeid(T).name();
    Recipe.Ops.Construct = [](void* Value) { new (Value) T(); };
    Recipe.Ops.Destruct = [](void* Value) { static_cast<T*>(Value)->~T(); };
    Recipe.Ops.Copy = [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); };
    if constexpr (std::is_same_v<T, UClass*>)
    {
        Recipe.ResolveClass = [] { return GStaticClass<UObject>; };
    }
    else if constexpr (TIsSubclassOf<T>)
    {
        static_assert(sizeof(T) == sizeof(UClass*));
        Recipe.ResolveClass = [] { return GStaticClass<typename TSubclassOfBase<T>::Type>; };
    }
    else if constexpr (std::is_pointer_v<T>)
    {
        Recipe.ResolveClass = [] { return GStaticClass<std::remove_cv_t<std::remove_pointer_t<T>>>; };
    }
    else if constexpr (std::is_enum_v<T>)
    {
        Recipe.ResolveEnum = [] { return GStaticEnum<T>; };
    }
    else if constexpr (TIsArray<T>)
    {
        using E = typename TArrayElement<T>::Type;
        Recipe.Inner = std::make_shared<FPropertyRecipe>(MakeRecipe<E>(Name, 0, CPF_None));
        Recipe.ArrayOps.Num = [](const void* Array) { return static_cast<const T*>(Array)->Num(); };
        Recipe.ArrayOps.Element = [](void* Array, int32 Index) -> void* { return &(*static_cast<T*>(Array))[Index]; };
        Recipe.ArrayOps.Resize = [](void* Array, int32 NewNum) { static_cast<T*>(Array)->SetNum(NewNum); };
    }
    else if constexpr (KindOf<T>() == EPropertyKind::Struct)
    {
        Recipe.ResolveStruct = [] { return GStaticStruct<T>; };
    }
    return Recipe;
}

template <class TOwner> class TPropertyList
{
public:
    template <class TValue> TPropertyList& Property(const TCHAR* Name, TValue TOwner::*Member, uint64 Flags)
    {
        Properties.push_back(MakeRecipe<TValue>(Name, MemberOffset(Member), Flags));
        return *this;
    }

    std::vector<FPropertyRecipe> Properties;
};

template <class TParms> class TFunctionDeclaration : public TPropertyList<TParms>
{
public:
    template <class TValue> TFunctionDeclaration& Param(const TCHAR* Name, TValue TParms::*Member, uint64 Flags)
    {
        this->Property(Name, Member, Flags);
        return *this;
    }
};

struct FNoParms
{
};

template <class T> class TClassDeclaration : public TPropertyList<T>
{
public:
    /** The class's own config name, from its UCLASS(config = Name) specifier. */
    TClassDeclaration& Config(const TCHAR* ConfigName)
    {
        Recipe.ConfigName = FName(ConfigName);
        return *this;
    }

    template <class TParms = FNoParms>
    TFunctionDeclaration<TParms>& Function(const TCHAR* Name, FNativeFuncPtr Thunk, EFunctionFlags Flags)
    {
        auto Declaration = std::make_unique<FFunctionEntry<TParms>>();
        Declaration->Recipe.Name = FName(Name);
        Declaration->Recipe.Thunk = Thunk;
        Declaration->Recipe.Flags = Flags;
        Declaration->Recipe.ParmsSize = std::is_empty_v<TParms> ? 0 : sizeof(TParms);
        Declaration->Recipe.ParmsAlignment = alignof(TParms);
        TFunctionDeclaration<TParms>& Result = Declaration->Parameters;
        Functions.push_back(std::move(Declaration));
        return Result;
    }

    FClassRecipe TakeRecipe(EClassFlags ClassFlags)
    {
        Recipe.ClassFlags = ClassFlags;
        Recipe.Properties = std::move(this->Properties);
        for (const auto& Function : Functions)
        {
            Recipe.Functions.push_back(Function->Finish());
        }
        return std::move(Recipe);
    }

private:
    struct FFunctionEntryBase
    {
        virtual ~FFunctionEntryBase() = default;
        virtual FFunctionRecipe Finish() = 0;
        FFunctionRecipe Recipe;
    };
    template <class TParms> struct FFunctionEntry : FFunctionEntryBase
    {
        FFunctionRecipe Finish() override
        {
            this->Recipe.Params = std::move(Parameters.Properties);
            return std::move(this->Recipe);
        }
        TFunctionDeclaration<TParms> Parameters;
    };

    FClassRecipe Recipe;
    std::vector<std::unique_ptr<FFunctionEntryBase>> Functions;
};

template <class T> class TStructDeclaration : public TPropertyList<T>
{
};

template <class E> class TEnumDeclaration
{
public:
    /** One enumerator under its registered name ("EnumName::Value" for a scoped enum). */
    TEnumDeclaration& Value(const TCHAR* Name, E InValue)
    {
        Recipe.Values.emplace_back(FString(Name), static_cast<int64>(InValue));
        return *this;
    }
    TEnumDeclaration& CppForm(UEnum::ECppForm Form)
    {
        Recipe.CppForm = Form;
        return *this;
    }

    FEnumRecipe Recipe;
};

template <class T> void ConstructObjectOf(const FObjectInitializer& ObjectInitializer)
{
    static_assert(!std::is_abstract_v<T>, "a reflected class must be constructible");
    void* Memory = ObjectInitializer.GetObj();
    if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
    {
        new (Memory) T(ObjectInitializer);
    }
    else
    {
        new (Memory) T();
    }
}

template <class T> class TCppStructOps final : public UScriptStruct::ICppStructOps
{
    using Traits = TStructOpsTypeTraits<T>;

public:
    bool HasZeroConstructor() const override { return Traits::WithZeroConstructor; }
    bool HasDestructor() const override { return !(Traits::WithNoDestructor || std::is_trivially_destructible_v<T>); }
    bool IsPlainOldData() const override { return std::is_trivial_v<T> && std::is_standard_layout_v<T>; }
    bool HasCopy() const override { return Traits::WithCopy; }
    void Construct(void* Dest) const override
    {
        if constexpr (Traits::WithZeroConstructor)
        {
            std::memset(Dest, 0, sizeof(T));
        }
        else
        {
            new (Dest) T();
        }
    }
    void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
    bool Copy(void* Dest, const void* Src, int32 ArrayDim) const override
    {
        if constexpr (Traits::WithCopy)
        {
            for (int32 I = 0; I < ArrayDim; ++I)
            {
                static_cast<T*>(Dest)[I] = static_cast<const T*>(Src)[I];
            }
        }
        return Traits::WithCopy;
    }
    int32 GetSize() const override { return sizeof(T); }
    int32 GetAlignment() const override { return alignof(T); }
};

template <class T, class Declare> class TQueuedClass final : public FQueuedType
{
public:
    TQueuedClass(const TCHAR* InPackageName, const TCHAR* InName, EClassFlags InFlags, Declare InDeclare)
        : FQueuedType(InPackageName, InName), Flags(InFlags), DeclareFunction(InDeclare)
    {
    }
    UObject* CreateTypeObject(UPackage* Package) override
    {
        GStaticClass<T> =
            NewClassObject(Package, Name, sizeof(T), alignof(T), &ConstructObjectOf<T>, &T::AddReferencedObjects);
        return GStaticClass<T>;
    }
    UObject* LinkPrerequisite() const override { return SuperClass(); }
    void Link() override
    {
        TClassDeclaration<T> Declaration;
        DeclareFunction(Declaration);
        LinkClass(GStaticClass<T>, SuperClass(), Declaration.TakeRecipe(Flags));
    }
    void Reset() override { GStaticClass<T> = nullptr; }

private:
    UClass* SuperClass() const
    {
        if constexpr (std::is_same_v<T, UObject>)
        {
            return nullptr;
        }
        else
        {
            UClass* Super = GStaticClass<typename T::Super>;
            if (!Super)
            {
                UnresolvedBase(Name);
            }
            return Super;
        }
    }

    EClassFlags Flags;
    Declare DeclareFunction;
};

template <class T, class Declare> class TQueuedStruct final : public FQueuedType
{
public:
    TQueuedStruct(const TCHAR* InPackageName, const TCHAR* InName, Declare InDeclare)
        : FQueuedType(InPackageName, InName), DeclareFunction(InDeclare)
    {
    }
    UObject* CreateTypeObject(UPackage* Package) override
    {
        GStaticStruct<T> = NewStructObject(Package, Name, std::make_unique<TCppStructOps<T>>());
        return GStaticStruct<T>;
    }
    void Link() override
    {
        TStructDeclaration<T> Declaration;
        DeclareFunction(Declaration);
        FStructRecipe Recipe;
        Recipe.StructFlags = STRUCT_Native;
        Recipe.Properties = std::move(Declaration.Properties);
        LinkStruct(GStaticStruct<T>, SuperStruct(), std::move(Recipe));
    }
    void Reset() override { GStaticStruct<T> = nullptr; }

private:
    static UScriptStruct* SuperStruct()
    {
        if constexpr (requires { typename T::Super; })
        {
            if constexpr (!std::is_void_v<typename T::Super>)
            {
                return GStaticStruct<typename T::Super>;
            }
        }
        return nullptr;
    }

    Declare DeclareFunction;
};

template <class E, class Declare> class TQueuedEnum final : public FQueuedType
{
public:
    TQueuedEnum(const TCHAR* InPackageName, const TCHAR* InName, Declare InDeclare)
        : FQueuedType(InPackageName, InName), DeclareFunction(InDeclare)
    {
    }
    UObject* CreateTypeObject(UPackage* Package) override
    {
        GStaticEnum<E> = NewEnumObject(Package, Name);
        return GStaticEnum<E>;
    }
    void Link() override
    {
        TEnumDeclaration<E> Declaration;
        if constexpr (std::is_convertible_v<E, int64>)
        {
            Declaration.CppForm(UEnum::ECppForm::Regular);
        }
        DeclareFunction(Declaration);
        LinkEnum(GStaticEnum<E>, std::move(Declaration.Recipe));
    }
    void Reset() override { GStaticEnum<E> = nullptr; }

private:
    Declare DeclareFunction;
};
} // namespace UE::Reflection

/** Declares a class for the start-up build; the block that follows fills `Class` (a TClassDeclaration). */
#define UE_REGISTER_CLASS(TClass, PackageName, RegisteredName, ClassFlags)                                             \
    template <> struct TReflection<TClass>                                                                             \
    {                                                                                                                  \
        static void Declare(::UE::Reflection::TClassDeclaration<TClass>& Class);                                       \
    };                                                                                                                 \
    static ::UE::Reflection::TQueuedClass<TClass, decltype(&TReflection<TClass>::Declare)> ZQueuedType_##TClass(       \
        PackageName, RegisteredName, ClassFlags, &TReflection<TClass>::Declare);                                       \
    void TReflection<TClass>::Declare([[maybe_unused]] ::UE::Reflection::TClassDeclaration<TClass>& Class)

/** Declares a struct; the block that follows fills `Struct` (a TStructDeclaration). */
#define UE_REGISTER_STRUCT(TStruct, PackageName, RegisteredName)                                                       \
    template <> struct TReflection<TStruct>                                                                            \
    {                                                                                                                  \
        static void Declare(::UE::Reflection::TStructDeclaration<TStruct>& Struct);                                    \
    };                                                                                                                 \
    static ::UE::Reflection::TQueuedStruct<TStruct, decltype(&TReflection<TStruct>::Declare)> ZQueuedType_##TStruct(   \
        PackageName, RegisteredName, &TReflection<TStruct>::Declare);                                                  \
    void TReflection<TStruct>::Declare([[maybe_unused]] ::UE::Reflection::TStructDeclaration<TStruct>& Struct)

/** Declares an enum; the block that follows fills `Enum` (a TEnumDeclaration). */
#define UE_REGISTER_ENUM(TEnum, PackageName, RegisteredName)                                                           \
    template <> struct TReflection<TEnum>                                                                              \
    {                                                                                                                  \
        static void Declare(::UE::Reflection::TEnumDeclaration<TEnum>& Enum);                                          \
    };                                                                                                                 \
    static ::UE::Reflection::TQueuedEnum<TEnum, decltype(&TReflection<TEnum>::Declare)> ZQueuedType_##TEnum(           \
        PackageName, RegisteredName, &TReflection<TEnum>::Declare);                                                    \
    void TReflection<TEnum>::Declare([[maybe_unused]] ::UE::Reflection::TEnumDeclaration<TEnum>& Enum)
