// Engine layer: UMaterialInstanceDynamic, a material instance made and changed at run time.
// [x] Create (parent, outer, name), SetScalarParameterValue, SetVectorParameterValue
// [ ] texture parameters, copying and interpolating parameters, ClearParameterValues
#pragma once

#include "Materials/MaterialInstance.h"

class UMaterialInstanceDynamic : public UMaterialInstance
{
    GENERATED_BODY()
public:
    /** A new instance of ParentMaterial (null: an instance without a parent) in InOuter (null: the transient
     *  package) named Name (None: a unique name). An instance of the same name in InOuter is replaced in place. */
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                            FName Name = NAME_None);

    void SetScalarParameterValue(FName ParameterName, float Value);
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
};
