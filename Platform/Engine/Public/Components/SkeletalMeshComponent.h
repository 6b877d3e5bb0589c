// Engine layer: USkeletalMeshComponent, the mesh of a character.
// [x] a mesh component a character attaches to its capsule, with the materials of UMeshComponent
// [ ] skeletal meshes, bones and sockets, animation, physics assets, rendering
#pragma once

#include "Components/MeshComponent.h"

class USkeletalMeshComponent : public UMeshComponent
{
    GENERATED_BODY()
public:
    USkeletalMeshComponent();
    explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer);
};
