// Engine layer: UMaterial, a material asset.
// [x] a material loaded from its content descriptor (Class=Material), with the colour it is drawn in:
//         Class=Material
//         DisplayColor=(R=0.2,G=0.6,B=0.1,A=1.0)
// [ ] material graphs and expressions (a material has no parameters of its own), domains, the default materials
#pragma once

#include "Materials/MaterialInterface.h"

class UMaterial : public UMaterialInterface
{
    GENERATED_BODY()
public:
    /** What pictures and canvas drawing fill with. */
    UPROPERTY(EditAnywhere)
    FLinearColor DisplayColor = DefaultDisplayColor;

    FLinearColor GetDisplayColor() const override { return DisplayColor; }
};
