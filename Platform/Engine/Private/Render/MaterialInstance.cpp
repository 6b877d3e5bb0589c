/*
 * Stores a material instance's parameter overrides as name and value pairs. A lookup tries the
 * instance's own list, then its Parent, which may be another instance, until a value is found or
 * the chain ends; the chain must therefore not loop. Writes go to the own list only and leave the
 * parent unchanged.
 */
#include "Materials/MaterialInstance.h"

#include <algorithm>

namespace
{
/** The entry for Name, or the end; works for const and mutable lists. */
template <class TValues> auto FindEntry(TValues& Values, FName Name)
{
    return std::find_if(Values.begin(), Values.end(), [Name](const auto& Entry) { return Entry.first == Name; });
}

template <class TValue> bool ReadValue(const std::vector<std::pair<FName, TValue>>& Values, FName Name, TValue& Out)
{
    // A missing name leaves Out untouched, so a caller's default survives.
    const auto Found = FindEntry(Values, Name);
    if (Found == Values.end())
    {
        return false;
    }
    Out = Found->second;
    return true;
}

template <class TValue> void WriteValue(std::vector<std::pair<FName, TValue>>& Values, FName Name, const TValue& Value)
{
    const auto Found = FindEntry(Values, Name);
    // Overwriting in place keeps one entry per name, so the first match is the only one.
    if (Found == Values.end())
    {
        Values.emplace_back(Name, Value);
        return;
    }
    Found->second = Value;
}
} // namespace

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // An own value hides the parent's even when it is 0: with 0 here and 0.5 in the parent, the
    // result is 0.
    return ReadValue(ScalarParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetScalarParameterValue(ParameterName, OutValue));
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return ReadValue(VectorParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetVectorParameterValue(ParameterName, OutValue));
}

FLinearColor UMaterialInstance::GetDisplayColor() const
{
    // Overrides do not affect this colour.
    return Parent ? Parent->GetDisplayColor() : Super::GetDisplayColor();
}

void UMaterialInstance::SetScalarParameterValueInternal(FName ParameterName, float Value)
{
    WriteValue(ScalarParameterValues, ParameterName, Value);
}

void UMaterialInstance::SetVectorParameterValueInternal(FName ParameterName, const FLinearColor& Value)
{
    WriteValue(VectorParameterValues, ParameterName, Value);
}
