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
// A missing file, an unknown class or property, a bad value or a line that is not Key=Value makes the load fail:
// the loader logs why on LogLinker and the lookup gives null with the engine's "Failed to find object" warning.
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
    using UE::Private::FObjectAccess;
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
    auto& Table = UE::Private::FObjectTable::Get();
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
    UE::Private::DestroyObjects(Doomed);
}

UPackage* LoadPackage(const FString& PackageName)
{
    FString File;
    if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, File, TEXT(".uasset")) ||
        !FPaths::FileExists(File))
    {
        return nullptr;
    }
    FDescriptor Descriptor;
    FString Error;
    UPackage* Package = nullptr;
    bool bLoaded = ReadDescriptor(File, Descriptor, Error);
    if (bLoaded)
    {
        Package = NewObject<UPackage>(nullptr, FName(PackageName), RF_Public);
        bLoaded = MakeAsset(Package, FPaths::GetCleanFilename(PackageName), Descriptor, Error);
    }
    if (!bLoaded)
    {
        UE_LOG(LogLinker, Warning, TEXT("Failed to load '%s': %s"), *File, *Error);
        if (Package)
        {
            DiscardPackage(Package);
        }
        return nullptr;
    }
    return Package;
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
