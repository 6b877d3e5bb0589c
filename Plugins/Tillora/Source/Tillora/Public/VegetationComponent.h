// A scene component that marks what moves the grass; it adds nothing to its base.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

UCLASS()
class TILLORA_API UVegetationComponent : public USceneComponent
{
    GENERATED_BODY()
public:
    UVegetationComponent();
};
