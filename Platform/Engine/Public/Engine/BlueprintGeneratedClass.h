// Engine layer: the class a Blueprint asset generates.
// [x] UBlueprintGeneratedClass: a class with the parent's layout, constructor and config name
#pragma once

#include "UObject/Class.h"

class UBlueprintGeneratedClass : public UClass
{
    GENERATED_BODY()
};
