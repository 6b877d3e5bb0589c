// The grass generator: the settings of one square grass field, the grass actor that receives its instances and the
// materials that actor's dynamic materials are made from.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericPlatformMisc.h"
#include "TLFlower.h"
#include "TLGrassShape.h"
#include "UObject/Object.h"

#include <string>
#include <vector>

class AGrassBlade;
class UMaterial;
class UTexture2D;
struct float4;

UCLASS()
class TILLORA_API UGrassRendering : public UObject
{
    GENERATED_BODY()
public:
    /** Makes the generator's own grass actor, outside any world, and looks up the five materials, saving the
     *  configuration after each lookup. */
    UGrassRendering();
    ~UGrassRendering() override;

    /** Removes every instance from the grass actor; does nothing without one. */
    void ClearGrass();

    /** Fills the field with grass turfs in the generator's world: sets up the grass actor, samples the field and
     *  spawns one turf per sample point, under a cancellable progress dialog and the memory barrier. Refusals and
     *  failures are reported by dialog and log line. */
    void GenerateGrass();
    /** Makes grassActor an actor of the generator's world: a new one at the origin, given this generator's shape,
     *  materials and field size, when the world holds none; else the generator's own, or the first one found. */
    void SetupGrassActor();
    /** Spawns the turf of the sample point (X, Y), sized by the density image when sampling is density-driven. 0,
     *  spawning nothing, when the point maps outside the image; else 1. */
    int32 SpawnTurfAtPoint(float X, float Y, const uint8* Image, int32 Width, int32 Height, const float4& Field);
    /** Logs the names of the world's actors tagged "mainLandscape". */
    void LogTaggedLandscapes();
    /** Sets up the grass actor, steps through a fixed layout of four patches without placing grass, adds the fixed
     *  debug instance, sizes the grass textures to the layout and hands every "VegetationModifier" component's world
     *  location to the grass material. Refused, after the error dialog, for a generator in no world. */
    void GenerateGrassExperimental();
    /** Gives the grass actor the blade component of grassShape. */
    void ApplyGrassShape();
    /** Roots Texture and gives it new platform data SizeX by SizeY, one slice, 8-bit RGBA, no mips; nothing for a
     *  null texture. */
    static void PrepareTransientTexture(UTexture2D*& Texture, int32 SizeX, int32 SizeY);

    /** 1 when the field's sides, cut to whole units, are equal; else 0 after the error dialog. */
    int32 CheckFieldSquare();
    /** 1 when Count (sample coordinates) is within maxInstanceLimitLT or the user answers Yes to going on; else 0. */
    int32 CheckInstanceLimit(int32 Count);
    /** 1 when the memory barrier is off or available physical memory is at least minMemoryRemaining megabytes;
     *  else 0 after the error dialog. */
    int32 CheckMemoryBarrier();
    /** Logs Message as an error and shows it in an Ok dialog titled Title. */
    void ShowErrorDialog(const FString& Title, const FString& Message);
    /** Logs Message as a warning and asks it in a Yes/No dialog titled Title. */
    EAppReturnType::Type ShowWarningDialog(const FString& Title, const FString& Message);

    /** Megabytes (whole, rounded down); 0 when the system's memory status cannot be read. */
    int32 GetAvailableRamMB();
    int32 GetTotalRamMB();
    /** Available physical plus available virtual memory, megabytes. */
    int32 GetAvailableRamAndVirtualMB();
    /** Total physical plus total virtual memory, megabytes. */
    int32 GetTotalRamAndVirtualMB();

    /** Appends the field's sample points to Output (x then y), sub-space by sub-space: uniformly with turfRadius,
     *  or with the density image, whose buffer and size the image calls replace. 0, after the error dialog, when the
     *  image or a sub-space setting is missing or out of range (nothing sampled); else 1. */
    int32 SamplePositions(std::vector<float>& Output, unsigned char*& Image, unsigned& Width, unsigned& Height,
                          const float4& Field);
    /** Samples, with the image, the sub-spaces of part renderPart of amountOfParts (lowered to the number of
     *  sub-spaces when larger). */
    void SampleImageRenderPart(std::vector<float>& Output, unsigned char*& Image, unsigned& Width, unsigned& Height,
                               std::string ImagePath, int32 Tries, const float4& Field);
    /** Samples every sub-space with its own cell of the image. */
    void SampleImageSubSpaces(std::vector<float>& Output, unsigned char*& Image, unsigned& Width, unsigned& Height,
                              std::string ImagePath, int32 Tries, const float4& Field);
    /** Samples every sub-space with one minimum distance. */
    void SampleUniformSubSpaces(std::vector<float>& Output, int32 MinDistance, int32 Tries, const float4& Field);
    /** The sub-space grid of a field Width by Height: SegX by SegY squares of side Size, set by the longer side,
     *  whose length becomes Size times its count. Always 1. */
    int32 ComputeSubSpaces(float& Width, float& Height, int32& SegX, int32& SegY, float& Size);
    /** Sub-spaces along a side: Side / subSpaceMaxWidth rounded, halves up, at least 1. */
    int32 SubSpaceCount(int32 Side);
    /** The rectangle of sub-space (Col, Row) in the field's corner order; column and row 0 lie at the smaller x
     *  and y. */
    static float4 SubSpaceRect(const float4& Field, int32 Col, int32 Row, int32 SegX, int32 SegY, float Size);

    /** Poisson-disk points of Area on the CPU, at least Radius apart, Tries candidates per active point: whole
     *  units in the frame [0, width) x [0, height) of the area, z 0, the first at the frame's centre. No points,
     *  after an error line, for a radius below 2 or a grid too large to hold. */
    TArray<FVector> PoissonDiskSampleCPU(int32 Radius, int32 Tries, const float4& Area);
    /** Stores Point in its cell of the grid, replacing what the cell held; a point outside the columns and rows is
     *  not stored. */
    void AddToGrid(FVector& Point, float CellSize, int32 Columns, int32 Rows);
    /** True when Candidate lies in [0, Width) x [0, Height) and no point stored within two cells of its own
     *  (CellSize at least 1) is nearer than Radius. */
    bool IsFarFromNeighbours(int32 CellSize, int32 Columns, int32 Rows, FVector Candidate, int32 Radius, int32 Width,
                             int32 Height);
    /** 0 <= X < Width and 0 <= Y < Height, in single precision; Z is not looked at, and a NaN coordinate is outside. */
    bool IsInsideRegion(FVector Point, int32 Width, int32 Height) const;

    /** Keeps the grass actor and the materials, which the property list does not show. */
    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

    /** One corner of the field: world X and Y, in distance units. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D topLeftCorner = FVector2D(-1000.f, 1000.f);
    /** The opposite corner of the field. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D botRightCorner = FVector2D(1000.f, -1000.f);
    /** Sample with a minimum distance read from the density image, and scale each turf by it. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool adaptiveSampling = false;
    /** Range of the minimum distance of density-driven sampling. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 lowerThreshold = 10;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 upperThreshold = 80;
    /** File name of the density image, without folder and extension. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FString pictureName = TEXT("snow_tigerG");
    /** Sample only the sub-spaces of part renderPart of amountOfParts. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool divideIntoSmaller = false;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 amountOfParts = 9;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 renderPart = 0;
    /** Snap billboards and blades to the terrain below them. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool shouldSnapToTerrain = true;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool experimentalLODSystem = false;
    /** Add a debug cube at every billboard and blade. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool bDebugCubes = false;
    /** Uniform scale of a debug cube. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 debugCubesSize = 5;
    /** Which blade component receives the blades. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    ETLGrassShape grassShape = ETLGrassShape::Quad;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool addFlowers = false;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    ETLFlower flower = ETLFlower::Daisy;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 minFlowerAmount = 0;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 maxFlowerAmount = 2;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float innerFlowerRadius = 1.0f;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float spawnWeight = 1.0f;
    /** Length of the vertical terrain probe, in distance units. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 rayLength = 1200;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool overridePrevious = true;
    /** Minimum distance between turfs in uniform sampling. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float turfRadius = 30.0f;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 poissonDiskTries = 30;
    /** Base radius of the blade scatter around a turf position. */
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float turfGrassRadius = 2.0f;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 numOfBladesWithinTurf = 20;

    /** The actor that receives this generator's instances. */
    AGrassBlade* grassActor = nullptr;
    /** What the last generate request did, for whoever drives the generator: the sample points it got and the
     *  turfs it spawned. */
    int32 lastRequestSamplePoints = 0;
    int32 lastRequestTurfs = 0;

    /** Parents of the grass actor's dynamic materials; null when not found. */
    UMaterial* grassMaterial = nullptr;
    UMaterial* debugMaterial = nullptr;
    UMaterial* billboardMaterial = nullptr;
    UMaterial* daisyMaterial = nullptr;
    UMaterial* violaMaterial = nullptr;

private:
    /** Background grid of the CPU sampler. */
    UPROPERTY()
    TArray<FVector> grid;
    /** Which cells of the grid hold a point: a point at (0, 0) is stored as the zero vector too. */
    TArray<bool> gridFilled;

    /** Constructor-time lookup: sets Target only when the material is found, then saves the configuration. */
    void LoadMaterial(UMaterial*& Target, FString Path);

    /** 1 when subSpaceMaxWidth, and for a part of the image sampling amountOfParts and renderPart, lay out at least
     *  one sub-space of the field and no more than int32 counts; else 0 after the error dialog naming the setting. */
    int32 CheckSubSpaceSettings(const float4& Field);
    /** 1 when a grid of SegX by SegY sub-spaces can be counted in int32; else 0 after the error dialog naming
     *  subSpaceMaxWidth. */
    int32 CheckSubSpacesCountable(int32 SegX, int32 SegY);
    /** The drivers' common start: the grid of the field, logged; false, after the error dialog, when it has too many
     *  sub-spaces to count. */
    bool LayOutSubSpaces(const float4& Field, int32& SegX, int32& SegY, float& Size);
    /** Gives grassActor this generator's grass shape, dynamic materials and field size. */
    void ConfigureGrassActor();
    /** One turf per sample point, in order; 1 when every point got its turf, 0 when the request ends early. */
    int32 SpawnTurfs(const std::vector<float>& Coordinates, const uint8* Image, int32 Width, int32 Height,
                     const float4& Field);
};
