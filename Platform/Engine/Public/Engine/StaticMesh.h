// Engine layer: UStaticMesh, a mesh asset reduced to its bounds and the colour pictures draw it in.
// [x] a mesh loaded from its content descriptor, GetBoundingBox. The bounds are local: collision takes the box,
//     pictures half its width and depth as the footprint; both corners are 0 when the descriptor gives none.
//         Class=StaticMesh
//         BoundsMin=(X=-50,Y=-50,Z=0)
//         BoundsMax=(X=50,Y=50,Z=100)
//         DisplayColor=(R=0.2,G=0.6,B=0.1,A=1.0)
// [ ] vertices, LODs, sections and their materials, sockets, collision bodies, navigation
#pragma once

#include "Math/Box.h"
#include "UObject/Object.h"

class UStaticMesh : public UObject
{
    GENERATED_BODY()
public:
    UPROPERTY(EditAnywhere)
    FVector BoundsMin;
    UPROPERTY(EditAnywhere)
    FVector BoundsMax;
    UPROPERTY(EditAnywhere)
    FLinearColor DisplayColor{0.5f, 0.5f, 0.5f, 1.0f};

    /** The local bounds, corner by corner the smaller and the larger of BoundsMin and BoundsMax. */
    FBox GetBoundingBox() const;
};
