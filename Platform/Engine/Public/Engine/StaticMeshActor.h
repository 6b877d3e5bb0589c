// Engine layer: AStaticMeshActor, an actor showing one static mesh.
// [x] its static mesh component ("StaticMeshComponent0") as the root, blocking traces with the mesh's box
// [ ] mobility, navigation, mesh merging
#pragma once

#include "Components/StaticMeshComponent.h"
#include "GameFramework/Actor.h"

class AStaticMeshActor : public AActor
{
    GENERATED_BODY()
public:
    explicit AStaticMeshActor(const FObjectInitializer& ObjectInitializer);

    UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
    UStaticMeshComponent* StaticMeshComponent = nullptr;
};
