// Engine layer: a Blueprint asset, as a content descriptor defines it.
// [x] UBlueprint (ParentClass, GeneratedClass)
// [ ] graphs, compilation: a Blueprint's class adds nothing to its parent
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

class UBlueprint : public UObject
{
    GENERATED_BODY()
public:
    TSubclassOf<UObject> ParentClass;
    /** "<AssetName>_C", derived from ParentClass. */
    UClass* GeneratedClass = nullptr;
};
