/*
 * Stores action bindings and looks up axis values by name among the axis bindings.
 */
#include "Components/InputComponent.h"

UInputComponent::UInputComponent() : UInputComponent(FObjectInitializer::Get()) {}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer) : UActorComponent(ObjectInitializer) {}

FInputActionBinding& UInputComponent::AddActionBinding(const FInputActionBinding& Binding)
{
    // The reference points into the array, so a later addition that reallocates it leaves the
    // reference dangling.
    return ActionBindings[ActionBindings.Add(Binding)];
}

float UInputComponent::GetAxisValue(FName AxisName) const
{
    // The first binding of that name decides; an axis without one reads as 0.
    for (const FInputAxisBinding& Binding : AxisBindings)
    {
        if (Binding.AxisName == AxisName)
        {
            return Binding.AxisValue;
        }
    }
    return 0.f;
}
