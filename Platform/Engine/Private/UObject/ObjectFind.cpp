/*
 * Turns a name or a path such as "/Script/Pkg.Object:Sub" into a registered object by asking the
 * object table. A path is walked part by part, the object found for one part serving as the outer
 * of the next, while a bare name under ANY_PACKAGE is looked up across outers. Both routes end in
 * the same filter on class and reachability, and a miss gives null.
 */
#include "UObject/ObjectTable.h"
#include "UObject/Package.h"

namespace
{
bool Matches(const UObject* Object, const UClass* Class, bool bExactClass)
{
    return Object && !Object->IsUnreachable() &&
           (!Class || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class)));
}

/** "/Script/Pkg.Object:Sub" -> {"/Script/Pkg", "Object", "Sub"}. */
TArray<FString> SplitPath(const FString& Path)
{
    TArray<FString> Parts;
    FString Current;
    for (int32 I = 0; I < Path.Len(); ++I)
    {
        if (Path[I] == '.' || Path[I] == ':')
        {
            Parts.Add(Current);
            Current.Empty();
        }
        else
        {
            Current += Path[I];
        }
    }
    // Runs for an empty last part too: "A." gives {"A", ""}, which Resolve turns down.
    Parts.Add(Current);
    return Parts;
}

UObject* Resolve(UObject* Outer, const FString& Path)
{
    UObject* Current = Outer;
    for (const FString& Part : SplitPath(Path))
    {
        if (Part.IsEmpty())
        {
            return nullptr;
        }
        Current = fenwold::engine::FObjectTable::Get().FindExact(Current, FName(Part));
        if (!Current)
        {
            return nullptr;
        }
    }
    return Current;
}
} // namespace

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
    const FString Path = FString(Name).TrimStartAndEnd();
    int32 Delimiter;
    const bool bIsPath = Path.FindChar('.', Delimiter) || Path.FindChar(':', Delimiter);
    if (InOuter == ANY_PACKAGE && !bIsPath)
    {
        // Several objects may share the name, so the search goes on past candidates that fail the
        // filter.
        for (UObject* Candidate : fenwold::engine::FObjectTable::Get().FindAllNamed(FName(Path)))
        {
            if (Matches(Candidate, Class, ExactClass))
            {
                return Candidate;
            }
        }
        return nullptr;
    }
    UObject* Found = Resolve(InOuter == ANY_PACKAGE ? nullptr : InOuter, Path);
    return Matches(Found, Class, ExactClass) ? Found : nullptr;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
    return static_cast<UPackage*>(StaticFindObject(UPackage::StaticClass(), InOuter, PackageName));
}
