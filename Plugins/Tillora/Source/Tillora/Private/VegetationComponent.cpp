/*
 * Defines an empty constructor, adding no set-up of its own.
 */
#include "VegetationComponent.h"

UVegetationComponent::UVegetationComponent() {}
