/*
 * Runs a function through its native pointer, which must be set before Invoke, and finds its
 * owning class.
 */
#include "UObject/Class.h"
#include "UObject/Stack.h"

UClass* UFunction::GetOwnerClass() const
{
    return Cast<UClass>(GetOuter());
}

void UFunction::Invoke(UObject* Obj, FFrame& Stack, void* const Z_Param__Result)
{
    check(Func);
    Func(Obj, Stack, Z_Param__Result);
}
