/*
 * Completes asset paths, loads the object or class they name and roots the result, for use inside
 * object constructors. The thread's construction context tells whether a constructor is running
 * and which class an error message should name.
 */
#include "UObject/ConstructorHelpers.h"

#include "UObject/ObjectAccess.h"

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

namespace
{
/** A path without '.' but with '/' gets '.', its last part and Suffix. */
void CompletePath(FString& PathName, const TCHAR* Suffix)
{
    int32 Dot = INDEX_NONE;
    int32 Slash = INDEX_NONE;
    if (!PathName.FindChar('.', Dot) && PathName.FindLastChar('/', Slash))
    {
        // "/Game/Hero" becomes "/Game/Hero.Hero", or "/Game/Hero.Hero_C" with the class suffix. A
        // path that already has a '.' gets no suffix either.
        PathName += TEXT(".") + PathName.Mid(Slash + 1) + Suffix;
    }
}
} // namespace

void ConstructorHelpers::FailedToFind(const TCHAR* ObjectToFind)
{
    // The innermost object under construction supplies the class name; outside construction it is
    // "Unknown".
    const FObjectInitializer* Current = fenwold::engine::FUObjectThreadContext::Get().TopInitializer();
    const FString ClassName =
        Current && Current->GetClass() ? Current->GetClass()->GetName() : FString(TEXT("Unknown"));
    GLog->Serialize(*FString::Printf(TEXT("CDO Constructor (%s): Failed to find %s"), *ClassName, ObjectToFind),
                    ELogVerbosity::Error, NAME_None);
}

void ConstructorHelpers::CheckIfIsInConstructor(const TCHAR* ObjectToFind)
{
    UE_CLOG(fenwold::engine::FUObjectThreadContext::Get().IsInConstructor == 0, LogUObjectGlobals, Fatal,
            TEXT("FObjectFinders can't be used outside of constructors to find %s"), ObjectToFind);
}

void ConstructorHelpers::StripObjectClass(FString& PathName, bool)
{
    int32 First = INDEX_NONE;
    int32 Last = INDEX_NONE;
    if (PathName.FindChar('\'', First) && PathName.FindLastChar('\'', Last) && Last > First)
    {
        // Blueprint'/Game/Hero.Hero' has its quotes at 9 and 25, so the 15 characters from 10
        // remain. A lone quote fails Last > First and leaves the path as it was.
        PathName = PathName.Mid(First + 1, Last - First - 1);
    }
}

UObject* ConstructorHelpers::FindOrLoadObject(FString& PathName, UClass* Class)
{
    CompletePath(PathName, TEXT(""));
    Class->GetDefaultObject();
    UObject* Object = PathName.IsEmpty() ? nullptr : StaticLoadObject(Class, nullptr, *PathName);
    if (Object)
    {
        // The collector treats a rooted object as a starting point, so it survives even while no
        // reference that the collector visits names it.
        Object->AddToRoot();
    }
    return Object;
}

UClass* ConstructorHelpers::FindOrLoadClass(FString& PathName, UClass* BaseClass)
{
    CompletePath(PathName, TEXT("_C"));
    UClass* Class = PathName.IsEmpty() ? nullptr : StaticLoadClass(BaseClass, nullptr, *PathName);
    if (Class)
    {
        Class->AddToRoot();
    }
    return Class;
}
