// Engine layer: the base of Blueprint function libraries.
// [x] UBlueprintFunctionLibrary (abstract; its static functions are called through their class default object)
#pragma once

#include "UObject/Object.h"

class UBlueprintFunctionLibrary : public UObject
{
    GENERATED_BODY()
public:
    UBlueprintFunctionLibrary(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get())
        : UObject(ObjectInitializer)
    {
    }
};
