// Engine layer: object casts.
// [x] Cast, CastChecked, ExactCast
// [ ] interface casts
#pragma once

#include "UObject/Object.h"

/** Src as T when it is a T (or derived), else null. */
template <class T> T* Cast(UObject* Src)
{
    return Src && Src->IsA(T::StaticClass()) ? static_cast<T*>(Src) : nullptr;
}
template <class T> const T* Cast(const UObject* Src)
{
    return Src && Src->IsA(T::StaticClass()) ? static_cast<const T*>(Src) : nullptr;
}
/** As Cast, but a null or mismatching Src stops the program. */
template <class T> T* CastChecked(UObject* Src)
{
    T* Result = Cast<T>(Src);
    checkf(Result, TEXT("Cast of %s to %s failed"), Src ? *Src->GetFullName() : TEXT("nullptr"),
           *T::StaticClass()->GetName());
    return Result;
}
template <class T> T* ExactCast(UObject* Src)
{
    return Src && Src->GetClass() == T::StaticClass() ? static_cast<T*>(Src) : nullptr;
}
