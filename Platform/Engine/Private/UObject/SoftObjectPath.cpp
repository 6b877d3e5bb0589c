/*
 * Trims a path and strips its class prefix when it is set, then finds the object among existing
 * ones or loads it; an invalid path gives null.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/ConstructorHelpers.h"

void FSoftObjectPath::SetPath(const FString& Path)
{
    FString Stripped = Path.TrimStartAndEnd();
    ConstructorHelpers::StripObjectClass(Stripped);
    AssetPath = Stripped;
}

UObject* FSoftObjectPath::ResolveObject() const
{
    return IsValid() ? StaticFindObject(UObject::StaticClass(), nullptr, *AssetPath) : nullptr;
}

UObject* FSoftObjectPath::TryLoad() const
{
    return IsValid() ? StaticLoadObject(UObject::StaticClass(), nullptr, *AssetPath) : nullptr;
}
