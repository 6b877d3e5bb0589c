// Engine layer: UMaterialInterface, what meshes and canvases are drawn with.
// [x] the base of materials and material instances (abstract), scalar and vector parameter lookups, the display
//     colour that pictures and canvas drawing fill with
// [ ] shaders, render proxies, textures, blend modes, physical materials
#pragma once

#include "UObject/Object.h"

class UMaterialInterface : public UObject
{
    GENERATED_BODY()
public:
    /** Mid grey, the colour of a material that gives none (the engine's default material is grey too). */
    static inline const FLinearColor DefaultDisplayColor{0.5f, 0.5f, 0.5f, 1.0f};

    /** Whether the parameter has a value here; OutValue is left alone when it has none. */
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;

    /** The one colour the layer draws this material with. */
    virtual FLinearColor GetDisplayColor() const;
};
