// Engine layer: reflection macros and flags, without the header tool.
// [x] UCLASS, USTRUCT, UENUM, UPROPERTY, UFUNCTION, UMETA, UPARAM (specifiers are read by nobody: the module's
//     registration file states what they mean), GENERATED_BODY / GENERATED_USTRUCT_BODY (ThisClass, Super,
//     StaticClass / StaticStruct, access for the registration file), DECLARE_VTABLE_PTR_HELPER_CTOR /
//     DEFINE_VTABLE_PTR_HELPER_CTOR, EObjectFlags, EInternalObjectFlags, EClassFlags, EPropertyFlags,
//     EFunctionFlags, EStructFlags, EPackageFlags, ELoadFlags, ANY_PACKAGE
// [ ] GENERATED_UCLASS_BODY (a macro cannot declare a constructor without the class name), interfaces, delegates
//
// GENERATED_BODY() cannot declare constructors, so a class has exactly the constructors it declares; the engine calls
// the one taking an FObjectInitializer when the class has it, the default one otherwise. GENERATED_BODY leaves the
// access public.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <typeinfo>

// Lets a C++ type know itself, its nearest reflected base and its runtime type object through
// ordinary templates, and supplies the bit flags that objects, classes, properties, functions,
// structs and packages carry. GENERATED_BODY ties a private tag to the enclosing type, and
// ThisClass, Super, StaticClass and StaticStruct follow from that tie. The type objects sit in one
// variable per type, which the queued registration fills at start-up and clears on reset, so
// asking for a class or struct outside that span ends in TypeNotBuilt. The flag enums get typed
// bitwise operators from one macro, so combined values keep their enum type.
class UClass;
class UScriptStruct;
class UEnum;
class UPackage;

// The annotation macros expand to nothing, so a misspelt or contradictory specifier still
// compiles. Changing one here has no effect until the matching registration line changes too.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)

/** Specialised by each module's registration file (see UObject/ReflectionRegistration.h); a friend of every
 *  reflected type, so the registration reaches private and protected members. */
template <class T> struct TReflection;

namespace UE::Reflection
{
// A type's own name inside its body, found through a friend function that the body's declaration defines.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wnon-template-friend"
template <typename Tag> struct TSelfReader
{
    // Declares the function without a body or a known return type. Being a friend, it is found
    // only by argument-dependent lookup on a TSelfReader<Tag>, so functions for different tags do
    // not mix.
    friend auto ZReflectedSelfOf(TSelfReader<Tag>);
};
#pragma GCC diagnostic pop
// Instantiating this template is what defines the friend declared by TSelfReader. The pointer type
// travels in the function's deduced return type, where TSelf can read it back from the tag alone.
template <typename Tag, typename SelfPointer> struct TSelfWriter
{
    friend auto ZReflectedSelfOf(TSelfReader<Tag>) { return SelfPointer{}; }
};
// Works only once TSelfWriter has been instantiated for the same tag; before that the return type
// is still undeduced and the use does not compile.
template <typename Tag> using TSelf = std::remove_pointer_t<decltype(ZReflectedSelfOf(TSelfReader<Tag>{}))>;

// The nearest reflected base: the class that declared the ZReflectedSelf found before the type declares its own.
template <class MemberPointer> struct TOwnerOf;
// The type of &T::ZReflectedSelf names the class that declared the member, not T. With A declaring
// it, B deriving from A without GENERATED_BODY, and C deriving from B, the lookup from C yields A,
// so unreflected classes in between are skipped.
template <class Owner> struct TOwnerOf<void (Owner::*)()>
{
    using Type = Owner;
};
// The literal 0 prefers this int overload over the variadic one. If T has no such member, or
// inherits it ambiguously from two reflected bases, substitution fails quietly and the fallback is
// chosen.
template <class T> auto ZReflectedSuperOf(int) -> typename TOwnerOf<decltype(&T::ZReflectedSelf)>::Type*;
// Yields void as the base. For a struct this means no super struct, and TQueuedStruct tests for
// it; for a class it leads to UnresolvedBase, since no class object is stored for void.
template <class T> auto ZReflectedSuperOf(...) -> void*;
template <class T> using TReflectedSuper = std::remove_pointer_t<decltype(ZReflectedSuperOf<T>(0))>;

/** The type objects built at start-up; null before. */
template <class T> inline UClass* GStaticClass = nullptr;
// Set by TQueuedStruct::CreateTypeObject and cleared by its Reset. As an inline variable template
// it is one variable per type across the translation units of a program.
template <class T> inline UScriptStruct* GStaticStruct = nullptr;
// There is no checked accessor for enums. Property recipes read this through a ResolveEnum
// callback rather than copying it, so the pointer is looked up when the callback runs.
template <class T> inline UEnum* GStaticEnum = nullptr;

// Must not return: the accessors below go straight on to return the pointer they have just found
// null.
[[noreturn]] void TypeNotBuilt(const char* Kind, const char* MangledName);

template <class T> UClass* StaticClassOf()
{
    // Catches both a call made too early, such as from a static initialiser, and a type that has
    // no registration block.
    if (!GStaticClass<T>)
    {
        TypeNotBuilt("class", typeid(T).name());
    }
    return GStaticClass<T>;
}
template <class T> UScriptStruct* StaticStructOf()
{
    // A class registered with UE_REGISTER_CLASS fills only GStaticClass, so asking it for
    // StaticStruct ends here even after start-up.
    if (!GStaticStruct<T>)
    {
        TypeNotBuilt("struct", typeid(T).name());
    }
    return GStaticStruct<T>;
}
} // namespace UE::Reflection

// The order inside matters. The helper's return type instantiates TSelfWriter with decltype(this),
// which must happen before ThisClass reads the tag. Super must be formed before this type declares
// its own ZReflectedSelf, or the lookup would find the type itself instead of its base. Both
// helper functions serve only through their declarations. StaticClass and StaticStruct are
// templates, so a body is instantiated only when used. A derived class that omits the macro
// inherits these members and reports its base's class object.
#define GENERATED_BODY(...)                                                                                            \
private:                                                                                                               \
    struct ZReflectedSelfTag;                                                                                          \
    auto ZReflectedSelfHelper()->decltype(::UE::Reflection::TSelfWriter<ZReflectedSelfTag, decltype(this)>{}, void()); \
                                                                                                                       \
public:                                                                                                                \
    using ThisClass = ::UE::Reflection::TSelf<ZReflectedSelfTag>;                                                      \
    using Super = ::UE::Reflection::TReflectedSuper<ThisClass>;                                                        \
    template <class ZType = ThisClass> static UClass* StaticClass()                                                    \
    {                                                                                                                  \
        return ::UE::Reflection::StaticClassOf<ZType>();                                                               \
    }                                                                                                                  \
    template <class ZType = ThisClass> static UScriptStruct* StaticStruct()                                            \
    {                                                                                                                  \
        return ::UE::Reflection::StaticStructOf<ZType>();                                                              \
    }                                                                                                                  \
    void ZReflectedSelf();                                                                                             \
    template <class> friend struct ::TReflection;

#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// An empty tag whose only use is to select the constructor overload that builds an object for its
// virtual table.
class FVTableHelper
{
};
#define DECLARE_VTABLE_PTR_HELPER_CTOR(API, TClass) API TClass(FVTableHelper& Helper);
// Passes the helper on to Super, so the reflected base needs a matching constructor as well; the
// chain ends at UObject's.
#define DEFINE_VTABLE_PTR_HELPER_CTOR(TClass)                                                                          \
    TClass::TClass(FVTableHelper& Helper) : Super(Helper) {}

// The built-in | on an unscoped enum gives an integer, which does not convert back to the enum,
// and a scoped enum has no built-in | at all. Underlying must match the enum's own underlying
// type, or the casts could drop or sign-extend bits. Invoke it in the enum's own scope, after its
// definition and before constants that combine its values.
#define ZUE_ENUM_FLAG_OPERATORS(Enum, Underlying)                                                                      \
    constexpr Enum operator|(Enum A, Enum B)                                                                           \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<Underlying>(A) | static_cast<Underlying>(B));                             \
    }                                                                                                                  \
    constexpr Enum operator&(Enum A, Enum B)                                                                           \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<Underlying>(A) & static_cast<Underlying>(B));                             \
    }                                                                                                                  \
    constexpr Enum operator~(Enum A)                                                                                   \
    {                                                                                                                  \
        return static_cast<Enum>(~static_cast<Underlying>(A));                                                         \
    }                                                                                                                  \
    constexpr Enum& operator|=(Enum& A, Enum B)                                                                        \
    {                                                                                                                  \
        return A = A | B;                                                                                              \
    }                                                                                                                  \
    constexpr Enum& operator&=(Enum& A, Enum B)                                                                        \
    {                                                                                                                  \
        return A = A & B;                                                                                              \
    }

enum EObjectFlags : uint32
{
    RF_NoFlags = 0x00000000,
    RF_Public = 0x00000001,
    RF_Standalone = 0x00000002,
    RF_MarkAsNative = 0x00000004,
    RF_Transactional = 0x00000008,
    // UObject::IsTemplate accepts this or RF_ArchetypeObject, mask 0x30. Only the archetype bit is
    // in RF_PropagateToSubObjects, whose value is 0x69.
    RF_ClassDefaultObject = 0x00000010,
    RF_ArchetypeObject = 0x00000020,
    RF_Transient = 0x00000040,
    // A separate bit from EInternalObjectFlags::RootSet. AddToRoot, RemoveFromRoot and IsRooted
    // work on the internal flag and leave this one alone.
    RF_MarkAsRootSet = 0x00000080,
    RF_TagGarbageTemp = 0x00000100,
    RF_NeedInitialization = 0x00000200,
    RF_NeedLoad = 0x00000400,
    RF_KeepForCooker = 0x00000800,
    RF_NeedPostLoad = 0x00001000,
    RF_NeedPostLoadSubobjects = 0x00002000,
    RF_NewerVersionExists = 0x00004000,
    RF_BeginDestroyed = 0x00008000,
    RF_FinishDestroyed = 0x00010000,
    RF_BeingRegenerated = 0x00020000,
    RF_DefaultSubObject = 0x00040000,
    RF_WasLoaded = 0x00080000,
    RF_TextExportTransient = 0x00100000,
    RF_LoadCompleted = 0x00200000,
    RF_InheritableComponentTemplate = 0x00400000,
    RF_DuplicateTransient = 0x00800000,
    RF_StrongRefOnFrame = 0x01000000,
    RF_NonPIEDuplicateTransient = 0x02000000,
    RF_Dynamic = 0x04000000,
    RF_WillBeLoaded = 0x08000000,
};
ZUE_ENUM_FLAG_OPERATORS(EObjectFlags, uint32)

/** Flags a subobject takes from its outer. */
constexpr EObjectFlags RF_PropagateToSubObjects = RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient;

// Kept apart from EObjectFlags in a field of its own. Being scoped, it does not convert to a
// number or bool, so tests compare the masked result with None.
enum class EInternalObjectFlags : int32
{
    None = 0,
    Unreachable = 1 << 28,
    // IsValid looks at this bit alone. IsPendingKillOrUnreachable also covers Unreachable:
    // 0x20000000 | 0x10000000 = 0x30000000.
    PendingKill = 1 << 29,
    // The highest bit below the sign bit of int32.
    RootSet = 1 << 30,
};
ZUE_ENUM_FLAG_OPERATORS(EInternalObjectFlags, int32)

/** What a game's CollectGarbage keeps besides what is reachable: nothing. */
#define GARBAGE_COLLECTION_KEEPFLAGS RF_NoFlags

enum EClassFlags : uint32
{
    CLASS_None = 0x00000000u,
    // Not part of CLASS_Inherit, so a derived class does not take it from its base. It does not
    // permit pure virtual functions either: ConstructObjectOf rejects a C++ abstract type at
    // compile time.
    CLASS_Abstract = 0x00000001u,
    CLASS_DefaultConfig = 0x00000002u,
    // Part of CLASS_Inherit, so classes derived from a config class carry it without stating it.
    CLASS_Config = 0x00000004u,
    CLASS_Transient = 0x00000008u,
    CLASS_Parsed = 0x00000010u,
    CLASS_MatchedSerializers = 0x00000020u,
    CLASS_ProjectUserConfig = 0x00000040u,
    CLASS_Native = 0x00000080u,
    CLASS_NoExport = 0x00000100u,
    CLASS_NotPlaceable = 0x00000200u,
    CLASS_PerObjectConfig = 0x00000400u,
    CLASS_ReplicationDataIsSetUp = 0x00000800u,
    CLASS_EditInlineNew = 0x00001000u,
    CLASS_CollapseCategories = 0x00002000u,
    CLASS_Interface = 0x00004000u,
    CLASS_CustomConstructor = 0x00008000u,
    CLASS_Const = 0x00010000u,
    CLASS_LayoutChanging = 0x00020000u,
    CLASS_CompiledFromBlueprint = 0x00040000u,
    CLASS_MinimalAPI = 0x00080000u,
    CLASS_RequiredAPI = 0x00100000u,
    CLASS_DefaultToInstanced = 0x00200000u,
    CLASS_TokenStreamAssembled = 0x00400000u,
    CLASS_HasInstancedReference = 0x00800000u,
    CLASS_Hidden = 0x01000000u,
    CLASS_Deprecated = 0x02000000u,
    CLASS_HideDropDown = 0x04000000u,
    CLASS_GlobalUserConfig = 0x08000000u,
    CLASS_Intrinsic = 0x10000000u,
    CLASS_Constructed = 0x20000000u,
    CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
    CLASS_NewerVersionExists = 0x80000000u,
};
ZUE_ENUM_FLAG_OPERATORS(EClassFlags, uint32)

/** Flags a class takes from its base. */
constexpr EClassFlags CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig |
                                      CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const |
                                      CLASS_HasInstancedReference | CLASS_Deprecated | CLASS_DefaultToInstanced |
                                      CLASS_GlobalUserConfig | CLASS_ProjectUserConfig;

// Needs 64 bits: the flags run up to bit 55. Being unscoped, a combined value converts implicitly
// to the uint64 that Property and Param take.
enum EPropertyFlags : uint64
{
    CPF_None = 0,
    // Does not by itself mean the value can be changed. EditDefaultsOnly is 0x10001 and
    // VisibleAnywhere is 0x20001, so both contain this bit and differ in the restriction beside
    // it.
    CPF_Edit = 0x0000000000000001,
    CPF_ConstParm = 0x0000000000000002,
    CPF_BlueprintVisible = 0x0000000000000004,
    CPF_ExportObject = 0x0000000000000008,
    CPF_BlueprintReadOnly = 0x0000000000000010,
    CPF_Net = 0x0000000000000020,
    CPF_EditFixedSize = 0x0000000000000040,
    // The registration of a by-reference parameter adds CPF_OutParm and CPF_ReferenceParm: 0x80 |
    // 0x100 | 0x8000000 = 0x8000180.
    CPF_Parm = 0x0000000000000080,
    CPF_OutParm = 0x0000000000000100,
    CPF_ZeroConstructor = 0x0000000000000200,
    CPF_ReturnParm = 0x0000000000000400,
    CPF_DisableEditOnTemplate = 0x0000000000000800,
    CPF_Transient = 0x0000000000002000,
    CPF_Config = 0x0000000000004000,
    CPF_DisableEditOnInstance = 0x0000000000010000,
    CPF_EditConst = 0x0000000000020000,
    CPF_GlobalConfig = 0x0000000000040000,
    CPF_InstancedReference = 0x0000000000080000,
    CPF_DuplicateTransient = 0x0000000000200000,
    CPF_SubobjectReference = 0x0000000000400000,
    CPF_SaveGame = 0x0000000001000000,
    CPF_NoClear = 0x0000000002000000,
    CPF_ReferenceParm = 0x0000000008000000,
    CPF_BlueprintAssignable = 0x0000000010000000,
    CPF_Deprecated = 0x0000000020000000,
    CPF_IsPlainOldData = 0x0000000040000000,
    CPF_RepSkip = 0x0000000080000000,
    // Bit 32, the first that a uint32 would lose. ReplicatedUsing is 0x100000020, and cutting it
    // to 32 bits would leave plain CPF_Net.
    CPF_RepNotify = 0x0000000100000000,
    CPF_Interp = 0x0000000200000000,
    CPF_NonTransactional = 0x0000000400000000,
    CPF_EditorOnly = 0x0000000800000000,
    CPF_NoDestructor = 0x0000001000000000,
    CPF_AutoWeak = 0x0000004000000000,
    CPF_ContainsInstancedReference = 0x0000008000000000,
    CPF_AssetRegistrySearchable = 0x0000010000000000,
    CPF_SimpleDisplay = 0x0000020000000000,
    CPF_AdvancedDisplay = 0x0000040000000000,
    // The Protected specifier sets this together with CPF_NativeAccessSpecifierProtected; the
    // Private specifier sets only its own access bit.
    CPF_Protected = 0x0000080000000000,
    CPF_BlueprintCallable = 0x0000100000000000,
    CPF_BlueprintAuthorityOnly = 0x0000200000000000,
    CPF_TextExportTransient = 0x0000400000000000,
    CPF_NonPIEDuplicateTransient = 0x0000800000000000,
    CPF_ExposeOnSpawn = 0x0001000000000000,
    CPF_PersistentInstance = 0x0002000000000000,
    CPF_UObjectWrapper = 0x0004000000000000,
    CPF_HasGetValueTypeHash = 0x0008000000000000,
    CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
    CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
    CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
    CPF_SkipSerialization = 0x0080000000000000,
};
// The uint64 here keeps the upper flags; a 32-bit type would strip them in each operator.
ZUE_ENUM_FLAG_OPERATORS(EPropertyFlags, uint64)

enum EFunctionFlags : uint32
{
    FUNC_None = 0x00000000,
    FUNC_Final = 0x00000001,
    FUNC_RequiredAPI = 0x00000002,
    FUNC_BlueprintAuthorityOnly = 0x00000004,
    FUNC_BlueprintCosmetic = 0x00000008,
    FUNC_Net = 0x00000040,
    FUNC_NetReliable = 0x00000080,
    FUNC_NetRequest = 0x00000100,
    FUNC_Exec = 0x00000200,
    // A static native library function is registered as FUNC_Final | FUNC_Native | FUNC_Static,
    // which is 0x2401.
    FUNC_Native = 0x00000400,
    FUNC_Event = 0x00000800,
    FUNC_NetResponse = 0x00001000,
    FUNC_Static = 0x00002000,
    FUNC_NetMulticast = 0x00004000,
    FUNC_UbergraphFunction = 0x00008000,
    FUNC_MulticastDelegate = 0x00010000,
    FUNC_Public = 0x00020000,
    FUNC_Private = 0x00040000,
    FUNC_Protected = 0x00080000,
    FUNC_Delegate = 0x00100000,
    FUNC_NetServer = 0x00200000,
    FUNC_HasOutParms = 0x00400000,
    FUNC_HasDefaults = 0x00800000,
    FUNC_NetClient = 0x01000000,
    FUNC_DLLImport = 0x02000000,
    FUNC_BlueprintCallable = 0x04000000,
    FUNC_BlueprintEvent = 0x08000000,
    FUNC_BlueprintPure = 0x10000000,
    FUNC_EditorOnly = 0x20000000,
    FUNC_Const = 0x40000000,
    FUNC_NetValidate = 0x80000000,
};
ZUE_ENUM_FLAG_OPERATORS(EFunctionFlags, uint32)

enum EStructFlags : int32
{
    STRUCT_NoFlags = 0x00000000,
    // TQueuedStruct::Link sets this as the whole flag value, and UE_REGISTER_STRUCT has no
    // argument for others.
    STRUCT_Native = 0x00000001,
    STRUCT_IdenticalNative = 0x00000002,
    STRUCT_HasInstancedReference = 0x00000004,
    STRUCT_NoExport = 0x00000008,
    STRUCT_Atomic = 0x00000010,
    STRUCT_Immutable = 0x00000020,
    STRUCT_AddStructReferencedObjects = 0x00000040,
    STRUCT_RequiredAPI = 0x00000200,
};
// Signed, but masks still work: ~STRUCT_Native is -2, and 0x11 & -2 leaves 0x10.
ZUE_ENUM_FLAG_OPERATORS(EStructFlags, int32)

enum EPackageFlags : uint32
{
    PKG_None = 0x00000000,
    PKG_NewlyCreated = 0x00000001,
    PKG_ClientOptional = 0x00000002,
    PKG_ServerSideOnly = 0x00000004,
    PKG_CompiledIn = 0x00000010,
    PKG_ContainsMap = 0x00020000,
    PKG_ContainsScript = 0x00200000,
};
// UPackage stores and takes these as a plain uint32, to which the combined enum value converts
// implicitly.
ZUE_ENUM_FLAG_OPERATORS(EPackageFlags, uint32)

enum ELoadFlags : uint32
{
    LOAD_None = 0x00000000,
    LOAD_NoWarn = 0x00000002,
    LOAD_Quiet = 0x00002000,
};
// Keeps a combination such as LOAD_NoWarn | LOAD_Quiet, 0x2002, an ELoadFlags rather than an
// integer.
ZUE_ENUM_FLAG_OPERATORS(ELoadFlags, uint32)

/** Outer for a lookup by name in every package. */
#define ANY_PACKAGE (reinterpret_cast<UPackage*>(-1))
