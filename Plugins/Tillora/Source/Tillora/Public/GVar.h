// The grass plug-in's configuration, kept in TilloraConfig.ini.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Paths.h"
#include "UObject/Object.h"

/** Configuration values only; readers take the class default object, which holds what the config file gave. */
UCLASS(config = TilloraConfig)
class TILLORA_API UGVar : public UObject
{
    GENERATED_BODY()
public:
    /** Materials, in the exported-reference form "Material'<object path>'". */
    UPROPERTY(EditDefaultsOnly, Config)
    FString grassMatLocation = TEXT("Material'/Game/Collections/M_GrassMat.M_GrassMat'");
    UPROPERTY(EditDefaultsOnly, Config)
    FString debugMatLocation = TEXT("Material'/Game/Collections/M_DebugMat.M_DebugMat'");
    UPROPERTY(EditDefaultsOnly, Config)
    FString billBoardMatLocation = TEXT("Material'/Game/Collections/BillBoardMat.BillBoardMat'");
    UPROPERTY(EditDefaultsOnly, Config)
    FString daisyMatLocation = TEXT("Material'/Game/Collections/DaisyMat.DaisyMat'");
    UPROPERTY(EditDefaultsOnly, Config)
    FString violaMatLocation = TEXT("Material'/Game/Collections/ViolaMat.ViolaMat'");

    /** Meshes, as bare object paths "<package>.<object>". */
    UPROPERTY(EditDefaultsOnly, Config)
    FString cubeMeshLocation = TEXT("/Game/Collections/cube.cube");
    UPROPERTY(EditDefaultsOnly, Config)
    FString quadMeshLocation = TEXT("/Game/Collections/GrassQuado.GrassQuado");
    UPROPERTY(EditDefaultsOnly, Config)
    FString triangleMeshLocation = TEXT("/Game/Collections/GrassTriangle.GrassTriangle");
    UPROPERTY(EditDefaultsOnly, Config)
    FString triangleQuadMeshLocation = TEXT("/Game/Collections/GrassQuadTriangle.GrassQuadTriangle");
    UPROPERTY(EditDefaultsOnly, Config)
    FString daisyMeshLocation = TEXT("/Game/Collections/daisyFlower2.daisyFlower2");
    UPROPERTY(EditDefaultsOnly, Config)
    FString violaMeshLocation = TEXT("/Game/Collections/violaFlower.violaFlower");
    UPROPERTY(EditDefaultsOnly, Config)
    FString billBoardMeshLocation = TEXT("/Game/Collections/BillBoard.BillBoard");
    /** Kept in the file; nothing reads it. */
    UPROPERTY(EditDefaultsOnly, Config)
    FString experimentalLODMatLocation = TEXT("/Game/ExperimentalLOD/Plane2.Plane2");

    /** Folder of the density images, ending in '/': relative to the engine's base directory (FPaths::BaseDir) unless
     *  absolute; empty means the picture name alone. */
    UPROPERTY(EditDefaultsOnly, Config)
    FString texturesLocation = FPaths::ProjectContentDir() + TEXT("Textures/");
    UPROPERTY(EditDefaultsOnly, Config)
    FString textureExtension = TEXT(".png");

    /** End cull distance of the blades and flowers, start cull distance of the billboards (distance units). */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 detailedGrassCullDistance = 1000;
    /** End cull distance of the billboards (distance units). */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 lodCullDistanceFar = 40000;
    /** Whether a generate request watches the available physical memory. */
    UPROPERTY(EditDefaultsOnly, Config)
    bool memoryBarrier = true;
    /** Megabytes of available physical memory below which a generate request stops. */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 minMemoryRemaining = 3000;
    /** Kept in the file; nothing reads it. */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 minGPUMemoryRemaining = 1000;
    /** Side of a sampling sub-space (distance units). */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 subSpaceMaxWidth = 2000;
    /** Sample coordinates above which a generate request asks before spawning. */
    UPROPERTY(EditDefaultsOnly, Config)
    int32 maxInstanceLimitLT = 2000000;
};
