// Engine layer: TSubclassOf, a class reference restricted to T and its subclasses.
// [x] construction from UClass*, conversion (null when the class is not a T), Get, GetDefaultObject
#pragma once

#include "UObject/Class.h"

template <class T> class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(UClass* From) : Class(From) {}
    template <class U>
    requires std::is_base_of_v<T, U> TSubclassOf(const TSubclassOf<U>& From) : Class(From.GetRaw()) {}

    TSubclassOf& operator=(UClass* From)
    {
        Class = From;
        return *this;
    }

    /** The class, or null when it is not T or derived from it. */
    UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
    operator UClass*() const { return Get(); }
    UClass* operator*() const { return Get(); }
    UClass* operator->() const { return Get(); }
    /** The stored class, unchecked. */
    UClass* GetRaw() const { return Class; }
    T* GetDefaultObject() const
    {
        UClass* Valid = Get();
        return Valid ? static_cast<T*>(Valid->GetDefaultObject()) : nullptr;
    }

private:
    UClass* Class = nullptr;
};
