/*
 * Creates material instances at run time on top of a parent and passes parameter writes to the
 * base class, which stores them.
 */
#include "Materials/MaterialInstanceDynamic.h"

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                                           FName Name)
{
    // Without an outer, the instance goes into the transient package, which is not saved.
    UObject* Outer = InOuter ? InOuter : GetTransientPackage();
    auto* Instance = NewObject<UMaterialInstanceDynamic>(Outer, Name);
    // With a null parent, lookups see only the instance's own values.
    Instance->Parent = ParentMaterial;
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    SetScalarParameterValueInternal(ParameterName, Value);
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    SetVectorParameterValueInternal(ParameterName, Value);
}
