// Maps: Content/Maps/<Name>.umap for the map "/Game/Maps/<Name>", a text file that lists the actors of the
// persistent level, one [Actor] section each, spawned in the order written:
//
//     ; Lines that start with ';' or '#' are comments; blank lines are ignored.
//     [Actor]
//     Class=/Script/Landscape.Landscape      the actor's class: a name ("Landscape"), a path, or a Blueprint's
//                                            generated class ("/Game/Blueprints/Rock.Rock_C"); required
//     Name=Landscape_3                       the object name; without one the engine names it ("Landscape_0")
//     Location=(X=-50000,Y=-50000,Z=0)       the actor's transform, each part optional (origin, no rotation,
//     Rotation=(Pitch=0,Yaw=0,Roll=0)        scale 1), written as config files write values
//     Scale=(X=100,Y=100,Z=100)
//     Tags=(mainLandscape,grassEnable)       any other key sets a reflected property of the actor ...
//     HeightMap=/Game/Landscapes/Hills
//
//     [Actor]
//     Class=StaticMeshActor
//     Location=(X=1200,Y=-300,Z=40)
//     StaticMeshComponent.StaticMesh=/Game/Collections/cube.cube    ... or, as Component.Property, of the
//                                                                   component that the actor's property holds
//
// Each actor is spawned with its construction deferred, given its properties (components are re-registered when
// one of theirs was set), then constructed at its transform. Anything that cannot be read (a line that is no
// section, comment or Key=Value, a key outside a section, a section other than [Actor], a missing or unknown
// class, a class that is no actor or is abstract, a name the level holds already, an unknown property or a bad
// value, Class, Name or a transform part given twice) fails the whole map with the file and line.
//
// A landscape whose height map is missing or cannot be read has no ground; the map still opens, with a warning
// that gives the map's line, the height map's file and why it cannot be read.
#include "EngineLayer/MapLoader.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Geometry/HeightMapPng.h"
#include "LandscapeProxy.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <fstream>
#include <string>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogLoad, Log, All);

namespace fenwold::engine
{

namespace
{
struct FSetting
{
    FString Key;
    FString Value;
    int32 Line;
};

struct FActorEntry
{
    int32 Line = 0;
    std::vector<FSetting> Settings;
};

class FMapReader
{
public:
    FMapReader(UWorld* InWorld, FString InFile) : World(InWorld), File(std::move(InFile)) {}

    /** Spawns every actor of the file; false with Error set at the first problem. */
    bool Read(FString& Error);

private:
    bool Fail(int32 Line, const FString& Why);
    bool SpawnEntry(const FActorEntry& Entry);
    UClass* ResolveClass(const FSetting& Setting);
    bool ReadTransform(const FActorEntry& Entry, FTransform& Out);
    bool ApplySetting(AActor* Actor, const FSetting& Setting, bool& bComponentChanged);
    void WarnOfMissingGround(const FActorEntry& Entry, const AActor* Actor) const;

    UWorld* World;
    FString File;
    FString Message;
};

bool FMapReader::Fail(int32 Line, const FString& Why)
{
    Message = FString::Printf(TEXT("%s:%d: %s"), *File, Line, *Why);
    return false;
}

bool FMapReader::Read(FString& Error)
{
    std::ifstream In(File.ToStdString(), std::ios::binary);
    if (!In)
    {
        Error = FString::Printf(TEXT("%s: cannot be read"), *File);
        return false;
    }
    std::vector<FActorEntry> Entries;
    std::string Raw;
    for (int32 Number = 1; std::getline(In, Raw); ++Number)
    {
        const FString Text = FString(Raw).TrimStartAndEnd();
        int32 Equals = INDEX_NONE;
        if (Text.IsEmpty() || Text[0] == ';' || Text[0] == '#')
        {
            continue;
        }
        if (Text[0] == '[')
        {
            if (!Text.Equals(TEXT("[Actor]"), ESearchCase::CaseSensitive))
            {
                Error = FString::Printf(TEXT("%s:%d: unknown section %s (only [Actor])"), *File, Number, *Text);
                return false;
            }
            Entries.push_back({Number, {}});
            continue;
        }
        if (!Text.FindChar('=', Equals) || Text.Left(Equals).TrimStartAndEnd().IsEmpty())
        {
            Error = FString::Printf(TEXT("%s:%d: expected [Actor] or Key=Value"), *File, Number);
            return false;
        }
        if (Entries.empty())
        {
            Error = FString::Printf(TEXT("%s:%d: a setting before the first [Actor]"), *File, Number);
            return false;
        }
        Entries.back().Settings.push_back(
            {Text.Left(Equals).TrimStartAndEnd(), Text.RightChop(Equals + 1).TrimStartAndEnd(), Number});
    }
    for (const FActorEntry& Entry : Entries)
    {
        if (!SpawnEntry(Entry))
        {
            Error = Message;
            return false;
        }
    }
    return true;
}

const FSetting* FindSetting(const FActorEntry& Entry, const TCHAR* Key)
{
    for (const FSetting& Setting : Entry.Settings)
    {
        if (Setting.Key.Equals(Key, ESearchCase::CaseSensitive))
        {
            return &Setting;
        }
    }
    return nullptr;
}

bool IsReserved(const FString& Key)
{
    for (const TCHAR* Reserved : {TEXT("Class"), TEXT("Name"), TEXT("Location"), TEXT("Rotation"), TEXT("Scale")})
    {
        if (Key.Equals(Reserved, ESearchCase::CaseSensitive))
        {
            return true;
        }
    }
    return false;
}

UClass* FMapReader::ResolveClass(const FSetting& Setting)
{
    int32 Dot = INDEX_NONE;
    UClass* Class = nullptr;
    if (Setting.Value.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive))
    {
        Class = StaticLoadClass(AActor::StaticClass(), nullptr, *Setting.Value, nullptr, LOAD_Quiet);
    }
    else
    {
        Class = Setting.Value.FindChar('.', Dot) ? FindObject<UClass>(nullptr, *Setting.Value)
                                                 : FindObject<UClass>(ANY_PACKAGE, *Setting.Value);
    }
    if (!Class)
    {
        Fail(Setting.Line, FString::Printf(TEXT("no class %s"), *Setting.Value));
    }
    else if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        Fail(Setting.Line, FString::Printf(TEXT("%s is not an actor class that can be spawned"), *Setting.Value));
        Class = nullptr;
    }
    return Class;
}

/** Location, Rotation and Scale read as the root component's relative transform properties are. */
bool FMapReader::ReadTransform(const FActorEntry& Entry, FTransform& Out)
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    const struct
    {
        const TCHAR* Key;
        const TCHAR* Property;
        void* Value;
    } Parts[] = {{TEXT("Location"), TEXT("RelativeLocation"), &Location},
                 {TEXT("Rotation"), TEXT("RelativeRotation"), &Rotation},
                 {TEXT("Scale"), TEXT("RelativeScale3D"), &Scale}};
    for (const auto& Part : Parts)
    {
        const FSetting* Setting = FindSetting(Entry, Part.Key);
        FString Error;
        if (Setting && !USceneComponent::StaticClass()
                            ->FindPropertyByName(Part.Property)
                            ->ImportText(Setting->Value, Part.Value, Error))
        {
            return Fail(Setting->Line, FString::Printf(TEXT("%s: %s"), Part.Key, *Error));
        }
    }
    Out = FTransform(Rotation, Location, Scale);
    return true;
}

bool FMapReader::ApplySetting(AActor* Actor, const FSetting& Setting, bool& bComponentChanged)
{
    UObject* Target = Actor;
    FString PropertyName = Setting.Key;
    int32 Dot = INDEX_NONE;
    if (Setting.Key.FindChar('.', Dot))
    {
        const FString ComponentName = Setting.Key.Left(Dot);
        const FProperty* Holder = Actor->GetClass()->FindPropertyByName(FName(ComponentName));
        UObject* Component = Holder && Holder->GetKind() == EPropertyKind::Object
                                 ? *Holder->ContainerPtrToValuePtr<UObject*>(Actor)
                                 : nullptr;
        if (!Cast<UActorComponent>(Component))
        {
            return Fail(Setting.Line, FString::Printf(TEXT("%s has no component property %s"),
                                                      *Actor->GetClass()->GetName(), *ComponentName));
        }
        Target = Component;
        PropertyName = Setting.Key.RightChop(Dot + 1);
        bComponentChanged = true;
    }
    FProperty* Property = Target->GetClass()->FindPropertyByName(FName(PropertyName));
    if (!Property)
    {
        return Fail(Setting.Line,
                    FString::Printf(TEXT("%s has no property %s"), *Target->GetClass()->GetName(), *PropertyName));
    }
    FString Error;
    if (!Property->ImportText(Setting.Value, Property->ContainerPtrToValuePtr(Target), Error))
    {
        return Fail(Setting.Line, FString::Printf(TEXT("%s: %s"), *Setting.Key, *Error));
    }
    return true;
}

bool FMapReader::SpawnEntry(const FActorEntry& Entry)
{
    for (const FSetting& Setting : Entry.Settings)
    {
        if (IsReserved(Setting.Key) && FindSetting(Entry, *Setting.Key) != &Setting)
        {
            return Fail(Setting.Line, FString::Printf(TEXT("%s is set twice"), *Setting.Key));
        }
    }
    const FSetting* ClassSetting = FindSetting(Entry, TEXT("Class"));
    if (!ClassSetting)
    {
        return Fail(Entry.Line, TEXT("an [Actor] without a Class"));
    }
    UClass* Class = ResolveClass(*ClassSetting);
    FTransform Transform;
    if (!Class || !ReadTransform(Entry, Transform))
    {
        return false;
    }
    FActorSpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    Parameters.bNoFail = true;
    if (const FSetting* Name = FindSetting(Entry, TEXT("Name")))
    {
        Parameters.Name = FName(Name->Value);
    }
    AActor* Actor = World->SpawnActor(Class, &Transform, Parameters);
    if (!Actor)
    {
        return Fail(Entry.Line, FString::Printf(TEXT("cannot spawn the %s"), *Class->GetName()));
    }
    bool bComponentChanged = false;
    for (const FSetting& Setting : Entry.Settings)
    {
        if (!IsReserved(Setting.Key) && !ApplySetting(Actor, Setting, bComponentChanged))
        {
            return false;
        }
    }
    if (bComponentChanged)
    {
        Actor->ReregisterAllComponents();
    }
    Actor->FinishSpawning(Transform);
    WarnOfMissingGround(Entry, Actor);
    return true;
}

/** Why the height map gave its landscape no ground: the map path, its file, and what is wrong with it. */
FString WhyTheHeightMapFails(const FString& HeightMap)
{
    FString File;
    if (!FPackageName::TryConvertLongPackageNameToFilename(HeightMap, File, TEXT(".png")))
    {
        return FString::Printf(TEXT("%s is not a /Game/ content path"), *HeightMap);
    }
    if (!FPaths::FileExists(File))
    {
        return FString::Printf(TEXT("%s is missing: %s does not exist"), *HeightMap, *File);
    }
    // Read once more, only to learn why it failed.
    const HeightMapLoad Load = LoadHeightMapPng(File.ToStdString(), {});
    if (!Load.field)
    {
        return FString::Printf(TEXT("%s cannot be read: %s"), *HeightMap, Load.error.c_str());
    }
    return FString::Printf(TEXT("%s (%s) cannot be placed at the landscape's scale"), *HeightMap, *File);
}

void FMapReader::WarnOfMissingGround(const FActorEntry& Entry, const AActor* Actor) const
{
    const auto* Landscape = Cast<ALandscapeProxy>(Actor);
    const FSetting* HeightMap = FindSetting(Entry, TEXT("HeightMap"));
    if (!Landscape || Landscape->GetCollisionComponent()->GetHeightField())
    {
        return;
    }
    if (!HeightMap)
    {
        UE_LOG(LogLoad, Warning, TEXT("%s:%d: %s has no ground: it names no height map (HeightMap=)"), *File,
               Entry.Line, *Landscape->GetName());
        return;
    }
    UE_LOG(LogLoad, Warning, TEXT("%s:%d: %s has no ground: its height map %s"), *File, HeightMap->Line,
           *Landscape->GetName(), *WhyTheHeightMapFails(Landscape->HeightMap));
}
} // namespace

UWorld* FMapLoader::LoadMap(const FString& MapPath, FString& OutError)
{
    int32 Dot = INDEX_NONE;
    const FString PackageName = MapPath.FindChar('.', Dot) ? MapPath.Left(Dot) : MapPath;
    FString File;
    if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, File, TEXT(".umap")))
    {
        OutError = FString::Printf(TEXT("%s is not a map path under /Game/"), *MapPath);
        UE_LOG(LogLoad, Error, TEXT("%s"), *OutError);
        return nullptr;
    }
    if (!FPaths::FileExists(File))
    {
        OutError = FString::Printf(TEXT("No map %s: %s does not exist"), *MapPath, *File);
        UE_LOG(LogLoad, Error, TEXT("%s"), *OutError);
        return nullptr;
    }
    const FName Name(PackageName);
    UPackage* Package = NewObject<UPackage>(nullptr, FindPackage(nullptr, *PackageName)
                                                         ? MakeUniqueObjectName(nullptr, UPackage::StaticClass(), Name)
                                                         : Name);
    Package->SetPackageFlags(PKG_ContainsMap);
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, FName(FPaths::GetCleanFilename(PackageName)), Package);
    FMapReader Reader(World, File);
    if (!Reader.Read(OutError))
    {
        UE_LOG(LogLoad, Error, TEXT("Failed to load map %s: %s"), *MapPath, *OutError);
        World->DestroyWorld();
        return nullptr;
    }
    return World;
}

} // namespace fenwold::engine
