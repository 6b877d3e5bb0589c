// Engine layer: ALandscape, the landscape actor a level holds; spawned ones are named "Landscape_N".
// [x] everything of ALandscapeProxy
// [ ] the editor's landscape info, sculpting
#pragma once

#include "LandscapeProxy.h"

class ALandscape : public ALandscapeProxy
{
    GENERATED_BODY()
public:
    explicit ALandscape(const FObjectInitializer& ObjectInitializer) : ALandscapeProxy(ObjectInitializer) {}
};
