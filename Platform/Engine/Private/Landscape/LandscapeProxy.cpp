/*
 * Turns the actor's height map content path into a .png file name and has its root collision
 * component load that file.
 */
#include "LandscapeProxy.h"

#include "Misc/PackageName.h"

DEFINE_LOG_CATEGORY_STATIC(LogLandscape, Log, All);

ALandscapeProxy::ALandscapeProxy(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    CollisionComponent = CreateDefaultSubobject<ULandscapeHeightfieldCollisionComponent>(TEXT("CollisionComponent"));
    RootComponent = CollisionComponent;
}

bool ALandscapeProxy::SetHeightMap(const FString& InHeightMap)
{
    HeightMap = InHeightMap;
    return LoadHeightMap();
}

void ALandscapeProxy::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    // LoadedHeightMap keeps repeated construction from reloading an unchanged path.
    if (!HeightMap.IsEmpty() && !HeightMap.Equals(LoadedHeightMap, ESearchCase::CaseSensitive))
    {
        LoadHeightMap();
    }
}

bool ALandscapeProxy::LoadHeightMap()
{
    // Set before the attempt, so OnConstruction does not retry a path that failed; SetHeightMap
    // always tries again.
    LoadedHeightMap = HeightMap;
    FString File;
    if (!FPackageName::TryConvertLongPackageNameToFilename(HeightMap, File, TEXT(".png")))
    {
        UE_LOG(LogLandscape, Warning, TEXT("%s: the height map '%s' is not a /Game/ content path"), *GetName(),
               *HeightMap);
        // Drops the previous shape, so it cannot outlive its path.
        CollisionComponent->ClearHeightMap();
        return false;
    }
    return CollisionComponent->LoadHeightMap(File);
}
