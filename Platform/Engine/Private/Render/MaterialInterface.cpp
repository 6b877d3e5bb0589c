/*
 * Gives the defaults of a material without parameters: lookups fail and leave the output
 * untouched.
 */
#include "Materials/MaterialInterface.h"

bool UMaterialInterface::GetScalarParameterValue(FName, float&) const
{
    return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName, FLinearColor&) const
{
    return false;
}

FLinearColor UMaterialInterface::GetDisplayColor() const
{
    return DefaultDisplayColor;
}
