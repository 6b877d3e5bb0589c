// The actor that carries a generator's grass: seven instanced-mesh components and the dynamic materials of its blades,
// debug cubes and billboards.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TLFlower.h"
#include "TLGrassShape.h"

class UHierarchicalInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
struct FHitResult;
struct float4;

UCLASS()
class TILLORA_API AGrassBlade : public AActor
{
    GENERATED_BODY()
public:
    /** Creates the seven components with their meshes, cull distances, shadows, collision and selection. */
    explicit AGrassBlade(const FObjectInitializer& ObjectInitializer);
    ~AGrassBlade() override;

    /** Chooses the blade component that receives blades; a value that names no shape changes nothing. */
    void SetActiveGrassShape(ETLGrassShape Shape);
    /** Keeps the three materials and sets each into element 0 of its components. */
    void SetGrassMaterials(UMaterialInstanceDynamic* GrassMaterial, UMaterialInstanceDynamic* DebugMaterial,
                           UMaterialInstanceDynamic* BillboardMaterial);
    /** Sets the flower materials into element 0 of the flower components; keeps neither. */
    void SetFlowerMaterials(UMaterialInstanceDynamic* DaisyMaterial, UMaterialInstanceDynamic* ViolaMaterial);
    /** Hands the size to the grass and debug materials ("textureWidth", "textureHeight"); skips a missing one. */
    void SetTextureSize(int32 Width, int32 Height);
    /** Removes every instance of every component. */
    void ClearAllInstances();
    /** Whether SetGrassMaterials has given the actor its blade material. */
    bool HasGrassMaterials() const { return dynMaterial != nullptr; }

    /** One billboard at Position (unless experimentalLOD) and BladeCount blades scattered around it, each with a
     *  random yaw and height scale, optionally snapped to the terrain. Alignment only receives each snap's tilt. */
    void SpawnTurf(int32 BladeCount, int32 Radius, FVector Position, bool bDebugCubesOn, int32 DebugCubeSize,
                   bool bSnap, FQuat Alignment);
    /** One billboard at Position; nothing when the snap fails or the position is the origin. */
    void SpawnBillboard(FVector Position, bool bSnap, FQuat Alignment, bool bDebugCubesOn, int32 DebugCubeSize);
    /** A random point around Centre at a distance from 0 to Radius cubed, denser near the centre; two draws. */
    FVector RandomPointInTurf(FVector Centre, int32 Radius, float Scale);
    /** Drops Point onto the ground below it and gives the ground's tilt; false (Point moved all the same) when no
     *  landscape or "grassEnable" actor is found within traceLength. */
    bool SnapToTerrain(FVector& Point, FQuat& Alignment);
    /** Probes straight down through Point, over traceLength centred on it; Point and Normal become the hit's. */
    bool TraceTerrain(FVector& Point, FVector& Normal);
    /** Traces from Start to End, passing through hits without a live actor; Hit is a valid blocking hit only on a
     *  landscape or an actor tagged "grassEnable". */
    void LineTraceLandscape(FVector Start, FVector End, FHitResult& Hit);
    /** The rotation by the angle between From and To about their cross product. */
    static FQuat RotationFromNormal(FVector From, FVector To);

    /** A random number of flowers, MinAmount + (MaxAmount - MinAmount) x u^(2 - SpawnWeight), of one type, each at a
     *  random point around Position with a random yaw, optionally snapped (Alignment: the last probe's tilt). Returns
     *  the count drawn, skipped flowers included; 0, placing nothing, after an error line when the count is beyond a
     *  whole number. */
    int32 SpawnFlowers(FVector Position, int32 MinAmount, int32 MaxAmount, float InnerRadius, ETLFlower Flower,
                       bool bSnapToTerrain, FQuat& Alignment, float SpawnWeight);
    /** Count grass instances at random whole-unit points of Area offset by Origin, for slots Start onwards: each
     *  placed one writes x, y, z and its sign code at 4 x slot of Positions and appends 999, patchValue and its yaw
     *  twice to Indices. A failed snap skips the slot. Nothing happens, after an error line, when Positions holds
     *  fewer than 4 x (Start + Count) floats. */
    void PlaceRandomPatch(int32 Count, int32 Start, const float4& Area, FVector Origin, TArray<float>& Positions,
                          TArray<uint16>& Indices, bool bWithCubes, int32 CubeSize, bool bSnapToTerrain);

    /** A grass instance at (-5500, 1060, 0), and a debug cube of scale CubeSize there when AddCube is set. */
    void AddFixedDebugInstance(bool bAddCube, int32 CubeSize);
    /** Hands the transform's translation to the grass material as "movementPosition" and sets the material on the
     *  active blade component; nothing without a grass material. */
    void SetMovementPosition(const FTransform& Transform);

    /** Read by the random patch placement, as a 16-bit value. */
    int32 patchValue = 30;
    /** Length of the vertical terrain probe, in distance units. */
    int32 traceLength = 0;
    /** While set, turfs get no billboard. */
    bool experimentalLOD = false;

protected:
    /** Material of the three blade components. */
    UPROPERTY(EditAnywhere)
    UMaterialInstanceDynamic* dynMaterial = nullptr;
    UPROPERTY(EditAnywhere)
    UMaterialInstanceDynamic* dynDebugMaterial = nullptr;
    UPROPERTY(EditAnywhere)
    UMaterialInstanceDynamic* bbMat = nullptr;

    /** Quad-shaped blades; the root component. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* grassBlades = nullptr;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* debugCubes = nullptr;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* triangleGrassBlades = nullptr;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* triangleQuadGrassBlades = nullptr;
    /** One of the three blade components, never a component of its own. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* activeGrassBladesInstances = nullptr;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* daisyInstances = nullptr;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* violaInstances = nullptr;
    /** One billboard per turf, shown beyond the blades' cull distance. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UHierarchicalInstancedStaticMeshComponent* billboardTurfInstances = nullptr;

private:
    void LoadMeshes();
    /** Selection, cull distances, shadows and collision of the seven components. */
    void ApplyComponentSettings();
    /** Loads the mesh directly, else through its soft path; no mesh found leaves the component without one. */
    static void LoadMeshInto(UHierarchicalInstancedStaticMeshComponent* Component, FString Path);
    static void ClearComponentInstances(UHierarchicalInstancedStaticMeshComponent* Component);
    /** The yaw and height scale draws of one billboard or blade, then its instance and debug cube. */
    void AddTurfInstance(UHierarchicalInstancedStaticMeshComponent* Component, FVector Position, bool bSnap,
                         FQuat& Alignment, bool bDebugCubesOn, int32 DebugCubeSize);
};
