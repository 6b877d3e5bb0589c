// Asset loading from Content/.
//
// An asset here is a small text descriptor, Content/<Dir>/<Name>.uasset for the asset path "/Game/<Dir>/<Name>.<Name>":
//
//     ; comments start with ';' or '#'
//     Class=StaticMesh                      the asset's class, by name ("StaticMesh") or path
//     ("/Script/Engine.StaticMesh") Color=(R=0.2,G=0.6,B=0.1,A=1.0)        any other line sets a reflected property of
//     the asset object, written as Size=(X=100.0,Y=100.0,Z=200.0)         the config files write values (structs in
//     parentheses)
//
// A Blueprint names its parent class and nothing else; loading it gives the UBlueprint "<Name>" and its generated
// class "<Name>_C", derived from the parent:
//
//     Class=Blueprint
//     ParentClass=/Script/Fenwold.FenwoldCharacter
//
// A parent Blueprint that is not loaded yet loads with it, deepest parent first. A class's chain holds at most 100
// Blueprints, itself included, and must not come back to itself.
//
// A missing file, an unknown class or property, a bad value, a line that is not Key=Value, or a parent chain too
// deep or in a loop makes the load fail: the loader logs why on LogLinker, in one line that names the asset asked
// for, and the lookup gives null with the engine's "Failed to find object" warning.
// Package paths with empty, "." or ".." parts or backslashes name nothing, so a path cannot leave Content/.
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ObjectAccess.h"
#include "UObject/ObjectTable.h"

#include <fstream>
#include <string>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogLinker, Log, All);

namespace
{
const FString GamePrefix = TEXT("/Game/");
/** Blueprint classes in one class's chain, itself included; class default objects are made parent first, one
 *  call deep per class, so the chain's length is the stack's. */
constexpr int32 MaxBlueprintDepth = 100;

struct FSetting
{
    FString Key;
    FString Value;
    int32 Line;
};

struct FDescriptor
{
    FString ClassName;
    std::vector<FSetting> Settings;
};

bool ReadDescriptor(const FString& File, FDescriptor& Out, FString& Error)
{
    std::ifstream In(File.ToStdString(), std::ios::binary);
    if (!In)
    {
        Error = TEXT("cannot be read");
        return false;
    }
    std::string Line;
    for (int32 Number = 1; std::getline(In, Line); ++Number)
    {
        const FString Text = FString(Line).TrimStartAndEnd();
        if (Text.IsEmpty() || Text[0] == ';' || Text[0] == '#')
        {
            continue;
        }
        int32 Equals = INDEX_NONE;
        const FString Key = Text.FindChar('=', Equals) ? Text.Left(Equals).TrimStartAndEnd() : FString();
        if (Key.IsEmpty())
        {
            Error = FString::Printf(TEXT("line %d is not Key=Value"), Number);
            return false;
        }
        const FString Value = Text.RightChop(Equals + 1).TrimStartAndEnd();
        if (Key == TEXT("Class"))
        {
            if (!Out.ClassName.IsEmpty())
            {
                Error = FString::Printf(TEXT("line %d names a second class"), Number);
                return false;
            }
            Out.ClassName = Value;
        }
        else
        {
            Out.Settings.push_back({Key, Value, Number});
        }
    }
    if (Out.ClassName.IsEmpty())
    {
        Error = TEXT("no Class line");
        return false;
    }
    return true;
}

UClass* FindClass(const FString& Name)
{
    int32 Dot;
    return Name.FindChar('.', Dot) ? FindObject<UClass>(nullptr, *Name) : FindObject<UClass>(ANY_PACKAGE, *Name);
}

UClass* MakeGeneratedClass(UPackage* Package, const FString& AssetName, UClass* Parent)
{
    using fenwold::engine::FObjectAccess;
    auto* Generated = static_cast<UClass*>(StaticConstructObject(
        UBlueprintGeneratedClass::StaticClass(), Package, FName(AssetName + TEXT("_C")), RF_Public | RF_Standalone));
    FObjectAccess::SuperStruct(Generated) = Parent;
    FObjectAccess::PropertiesSize(Generated) = Parent->GetPropertiesSize();
    FObjectAccess::MinAlignment(Generated) = Parent->GetMinAlignment();
    Generated->ClassFlags = (Parent->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint;
    Generated->ClassConfigName = Parent->ClassConfigName;
    Generated->ClassConstructor = Parent->ClassConstructor;
    Generated->ClassAddReferencedObjects = Parent->ClassAddReferencedObjects;
    return Generated;
}

bool MakeBlueprint(UPackage* Package, const FString& AssetName, const FDescriptor& Descriptor, FString& Error)
{
    if (Descriptor.Settings.size() != 1 || !(Descriptor.Settings[0].Key == TEXT("ParentClass")))
    {
        Error = TEXT("a Blueprint names its ParentClass and nothing else");
        return false;
    }
    const FString& ParentName = Descriptor.Settings[0].Value;
    UClass* Parent = FindClass(ParentName);
    if (!Parent && ParentName.StartsWith(GamePrefix))
    {
        Parent = StaticLoadClass(UObject::StaticClass(), nullptr, *ParentName);
    }
    if (!Parent || Parent->HasAnyClassFlags(CLASS_Abstract))
    {
        Error = FString::Printf(TEXT("line %d: no usable parent class %s"), Descriptor.Settings[0].Line, *ParentName);
        return false;
    }
    auto* Blueprint = NewObject<UBlueprint>(Package, FName(AssetName), RF_Public | RF_Standalone | RF_WasLoaded);
    Blueprint->ParentClass = Parent;
    Blueprint->GeneratedClass = MakeGeneratedClass(Package, AssetName, Parent);
    return true;
}

bool MakeAsset(UPackage* Package, const FString& AssetName, const FDescriptor& Descriptor, FString& Error)
{
    UClass* Class = FindClass(Descriptor.ClassName);
    if (!Class || Class->HasAnyClassFlags(CLASS_Abstract) || Class->IsChildOf(UStruct::StaticClass()) ||
        Class->IsChildOf(UPackage::StaticClass()))
    {
        Error = FString::Printf(TEXT("%s is not a class an asset can have"), *Descriptor.ClassName);
        return false;
    }
    if (Class->IsChildOf(UBlueprint::StaticClass()))
    {
        return MakeBlueprint(Package, AssetName, Descriptor, Error);
    }
    UObject* Asset = StaticConstructObject(Class, Package, FName(AssetName),
                                           RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted);
    for (const FSetting& Setting : Descriptor.Settings)
    {
        FProperty* Property = Class->FindPropertyByName(FName(Setting.Key));
        FString ValueError;
        if (!Property)
        {
            Error =
                FString::Printf(TEXT("line %d: %s has no property %s"), Setting.Line, *Class->GetName(), *Setting.Key);
            return false;
        }
        if (!Property->ImportText(Setting.Value, Property->ContainerPtrToValuePtr(Asset), ValueError))
        {
            Error = FString::Printf(TEXT("line %d: %s"), Setting.Line, *ValueError);
            return false;
        }
    }
    return true;
}

/** The package and everything in it, for a load that went wrong half way. */
void DiscardPackage(UPackage* Package)
{
    auto& Table = fenwold::engine::FObjectTable::Get();
    std::vector<UObject*> Doomed;
    for (int32 I = 0; I < Table.NumSlots(); ++I)
    {
        UObject* Object = Table.At(I);
        if (Object && Object != Package && Object->GetOutermost() == Package)
        {
            Doomed.push_back(Object);
        }
    }
    Doomed.push_back(Package);
    fenwold::engine::DestroyObjects(Doomed);
}

/** One asset of a load: the one asked for, or a Blueprint parent that loads with it. */
struct FChainLink
{
    FString PackageName;
    FString File;
    FDescriptor Descriptor;
    /** Why the descriptor cannot be read; empty when it was. */
    FString ReadError;
};

FChainLink ReadLink(const FString& PackageName, const FString& File)
{
    FChainLink Link{PackageName, File, {}, {}};
    ReadDescriptor(File, Link.Descriptor, Link.ReadError);
    return Link;
}

/** The parent class a Blueprint descriptor names; empty for any other asset, or a Blueprint that MakeBlueprint
 *  refuses anyway. */
FString BlueprintParent(const FChainLink& Link)
{
    const FDescriptor& Descriptor = Link.Descriptor;
    UClass* Class = Link.ReadError.IsEmpty() ? FindClass(Descriptor.ClassName) : nullptr;
    if (!Class || !Class->IsChildOf(UBlueprint::StaticClass()) || Descriptor.Settings.size() != 1 ||
        !(Descriptor.Settings[0].Key == TEXT("ParentClass")))
    {
        return FString();
    }
    return Descriptor.Settings[0].Value;
}

/** How many Blueprint classes Class and its super classes are. */
int32 BlueprintDepth(const UClass* Class)
{
    int32 Depth = 0;
    for (; Class && Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint); Class = Class->GetSuperClass())
    {
        ++Depth;
    }
    return Depth;
}

/** "A -> B -> A": the chain from its link From on, and the package it comes back to. */
FString ChainLoop(const std::vector<FChainLink>& Chain, size_t From, const FString& Back)
{
    FString Loop;
    for (size_t Index = From; Index < Chain.size(); ++Index)
    {
        Loop += Chain[Index].PackageName + TEXT(" -> ");
    }
    return Loop + Back;
}

/**
 * Reads the asset at the front of Chain and, while it is a Blueprint whose parent is a Blueprint that is not
 * loaded, the parent's descriptor behind it: a loop, not a recursion, so that no chain can exhaust the stack.
 * False with Error for a chain that comes back to itself or has more than MaxBlueprintDepth Blueprints.
 */
bool ReadParentChain(std::vector<FChainLink>& Chain, FString& Error)
{
    for (;;)
    {
        const FString ParentName = BlueprintParent(Chain.back());
        int32 Dot = INDEX_NONE;
        if (ParentName.IsEmpty())
        {
            return true;
        }
        if (const UClass* Loaded = FindClass(ParentName))
        {
            if (static_cast<int32>(Chain.size()) + BlueprintDepth(Loaded) > MaxBlueprintDepth)
            {
                break;
            }
            return true;
        }
        if (!ParentName.StartsWith(GamePrefix) || !ParentName.FindChar('.', Dot))
        {
            return true;
        }
        const FString PackageName = ParentName.Left(Dot);
        for (size_t Index = 0; Index < Chain.size(); ++Index)
        {
            if (FName(Chain[Index].PackageName) == FName(PackageName))
            {
                Error = TEXT("its parent chain loops: ") + ChainLoop(Chain, Index, PackageName);
                return false;
            }
        }
        FString File;
        if (FindPackage(nullptr, *PackageName) ||
            !FPackageName::TryConvertLongPackageNameToFilename(PackageName, File, TEXT(".uasset")) ||
            !FPaths::FileExists(File))
        {
            return true;
        }
        if (static_cast<int32>(Chain.size()) == MaxBlueprintDepth)
        {
            break;
        }
        Chain.push_back(ReadLink(PackageName, File));
    }
    Error = FString::Printf(TEXT("its parent chain is more than %d Blueprints deep"), MaxBlueprintDepth);
    return false;
}

/** Makes the chain's assets from the deepest parent up, each parent loaded before the Blueprint derived from it.
 *  On a failure, the asset that failed is discarded and nothing above it is made. */
bool MakeChain(const std::vector<FChainLink>& Chain, FString& Error)
{
    for (size_t Index = Chain.size(); Index-- > 0;)
    {
        const FChainLink& Link = Chain[Index];
        FString LinkError = Link.ReadError;
        if (LinkError.IsEmpty())
        {
            UPackage* Package = NewObject<UPackage>(nullptr, FName(Link.PackageName), RF_Public);
            if (!MakeAsset(Package, FPaths::GetCleanFilename(Link.PackageName), Link.Descriptor, LinkError))
            {
                DiscardPackage(Package);
            }
        }
        if (!LinkError.IsEmpty())
        {
            Error = Index == 0 ? LinkError : FString::Printf(TEXT("its parent '%s': %s"), *Link.File, *LinkError);
            return false;
        }
    }
    return true;
}

UPackage* LoadPackage(const FString& PackageName)
{
    FString File;
    if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, File, TEXT(".uasset")) ||
        !FPaths::FileExists(File))
    {
        return nullptr;
    }
    std::vector<FChainLink> Chain{ReadLink(PackageName, File)};
    FString Error;
    if (!ReadParentChain(Chain, Error) || !MakeChain(Chain, Error))
    {
        UE_LOG(LogLinker, Warning, TEXT("Failed to load '%s': %s"), *File, *Error);
        return nullptr;
    }
    return FindPackage(nullptr, *PackageName);
}
} // namespace

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR*, uint32 LoadFlags,
                          UPackageMap*, bool)
{
    check(Class);
    FString Path = FString(Name).TrimStartAndEnd();
    if (InOuter && InOuter != ANY_PACKAGE)
    {
        Path = InOuter->GetPathName() + TEXT(".") + Path;
    }
    UObject* Found = Path.IsEmpty() ? nullptr : StaticFindObject(Class, nullptr, *Path);
    int32 Dot = INDEX_NONE;
    if (!Found && Path.FindChar('.', Dot) && !FindPackage(nullptr, *Path.Left(Dot)) && LoadPackage(Path.Left(Dot)))
    {
        Found = StaticFindObject(Class, nullptr, *Path);
    }
    if (!Found && !(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
    {
        UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), *Class->GetName(), *Path);
    }
    return Found;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags,
                        UPackageMap* Sandbox)
{
    check(BaseClass);
    auto* Class =
        static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
    if (Class && !Class->IsChildOf(BaseClass))
    {
        UE_CLOG(!(LoadFlags & LOAD_Quiet), LogUObjectGlobals, Warning, TEXT("%s is not a child class of %s"),
                *Class->GetFullName(), *BaseClass->GetFullName());
        return nullptr;
    }
    return Class;
}
