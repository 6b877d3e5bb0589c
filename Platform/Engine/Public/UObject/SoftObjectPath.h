// Engine layer: FSoftObjectPath, an object path that is loaded on demand.
// [x] construction from a path (the export form "Class'/Path/Obj.Obj'" is accepted), from an object, ToString,
//     IsValid, IsNull, Reset, ResolveObject (memory only), TryLoad
// [ ] sub-path strings, redirectors, serialization
#pragma once

#include "UObject/Object.h"

struct FSoftObjectPath
{
    FSoftObjectPath() = default;
    FSoftObjectPath(const FString& Path) { SetPath(Path); }
    FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
    explicit FSoftObjectPath(const UObject* Object) : AssetPath(Object ? Object->GetPathName() : FString()) {}

    void SetPath(const FString& Path);
    FString ToString() const { return AssetPath; }
    FString GetAssetPathString() const { return AssetPath; }
    bool IsValid() const { return !AssetPath.IsEmpty(); }
    bool IsNull() const { return AssetPath.IsEmpty(); }
    void Reset() { AssetPath.Empty(); }

    /** The object if it is in memory, else null. */
    UObject* ResolveObject() const;
    /** The object, loaded if needed; null (with the loader's warning) when it cannot be found. */
    UObject* TryLoad() const;

    bool operator==(const FSoftObjectPath& Other) const { return AssetPath == Other.AssetPath; }

private:
    FString AssetPath;
};
