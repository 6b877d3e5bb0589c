// Engine layer: constructor-time asset lookups.
// [x] ConstructorHelpers::FObjectFinder<T>, FClassFinder<T> (only inside an object constructor; the export form
//     "Class'/Path/Obj.Obj'" is accepted; a path without '.' is completed; what is found joins the root set and
//     stays referenced while the finder lives), FailedToFind, CheckIfIsInConstructor, StripObjectClass
// [ ] FObjectFinderOptional, redirectors
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/GCObject.h"
#include "UObject/Object.h"

struct ConstructorHelpers
{
    /** Logs "CDO Constructor (<class under construction>): Failed to find <ObjectToFind>". */
    static void FailedToFind(const TCHAR* ObjectToFind);
    /** Stops the program with "FObjectFinders can't be used outside of constructors to find <ObjectToFind>". */
    static void CheckIfIsInConstructor(const TCHAR* ObjectToFind);
    /** "Class'/Path/Obj.Obj'" -> "/Path/Obj.Obj". A path whose quotes do not pair is left as it is (and then names
     *  nothing); bAssertOnBadPath is accepted for the engine's signature and never stops the program. */
    static void StripObjectClass(FString& PathName, bool bAssertOnBadPath = false);

    template <class T> struct FObjectFinder : public FGCObject
    {
        T* Object = nullptr;

        explicit FObjectFinder(const TCHAR* ObjectToFind)
        {
            CheckIfIsInConstructor(ObjectToFind);
            FString PathName(ObjectToFind);
            StripObjectClass(PathName, true);
            Object = static_cast<T*>(FindOrLoadObject(PathName, T::StaticClass()));
            if (!Object)
            {
                FailedToFind(ObjectToFind);
            }
        }
        bool Succeeded() const { return Object != nullptr; }
        void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
    };

    template <class T> struct FClassFinder : public FGCObject
    {
        TSubclassOf<T> Class;

        explicit FClassFinder(const TCHAR* ClassToFind)
        {
            CheckIfIsInConstructor(ClassToFind);
            FString PathName(ClassToFind);
            StripObjectClass(PathName, true);
            Class = FindOrLoadClass(PathName, T::StaticClass());
            if (!Class)
            {
                FailedToFind(*PathName);
            }
        }
        bool Succeeded() const { return *Class != nullptr; }
        void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Class); }
    };

private:
    /** "/Dir/Name" becomes "/Dir/Name.Name"; the object is loaded if needed and added to the root set. */
    static UObject* FindOrLoadObject(FString& PathName, UClass* Class);
    /** "/Dir/Name" becomes "/Dir/Name.Name_C"; a class that is not BaseClass or derived gives null. */
    static UClass* FindOrLoadClass(FString& PathName, UClass* BaseClass);
};
