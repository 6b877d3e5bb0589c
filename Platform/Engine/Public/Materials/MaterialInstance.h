// Engine layer: UMaterialInstance, a material that overrides parameters of its parent.
// [x] Parent, parameter values held by the instance, lookups that fall back to the parent, the parent's display
//     colour (the default one without a parent)
// [ ] static switches, texture and font parameters, layered materials, parameter associations
#pragma once

#include "Materials/MaterialInterface.h"

#include <utility>
#include <vector>

class UMaterialInstance : public UMaterialInterface
{
    GENERATED_BODY()
public:
    /** Null for an instance without a parent. */
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    UMaterialInterface* Parent = nullptr;

    /** The instance's own value, else the parent's. */
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    FLinearColor GetDisplayColor() const override;

protected:
    /** Sets or replaces the instance's own value; names compare as engine names do (ignoring case). */
    void SetScalarParameterValueInternal(FName ParameterName, float Value);
    void SetVectorParameterValueInternal(FName ParameterName, const FLinearColor& Value);

private:
    std::vector<std::pair<FName, float>> ScalarParameterValues;
    std::vector<std::pair<FName, FLinearColor>> VectorParameterValues;
};
