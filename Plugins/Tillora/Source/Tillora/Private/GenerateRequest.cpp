/*
 * Carries one grass request from the generator's settings to turfs on the grass actor.
 * GenerateGrass sets up the actor, checks the field, has a flat list of x, y pairs sampled, checks
 * the size of that list and hands it to SpawnTurfs, which places one turf per pair. The actor
 * comes first because the later steps write to it without looking for it again. With adaptive
 * sampling the density image loaded during sampling is read once more to size each turf, so it
 * lives until GenerateGrass returns. A step that returns 0 ends the request, and turfs already
 * placed stay.
 */
#include "GrassRendering.h"

#include "EngineUtils.h"
#include "GrassBlade.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/ScopedSlowTask.h"
#include "PoissonSampling.h"

#include <thrust/system_error.h>
#include <vector_functions.h>

#include <cstdlib>

namespace
{
const TCHAR* const PluginName = TEXT("Tillora");

/** The density image that the image sampling calls hand over; freed whenever the request ends. */
struct FDensityImage
{
    FDensityImage() = default;
    // Copying is barred because two copies would free the same pixels.
    FDensityImage(const FDensityImage&) = delete;
    FDensityImage& operator=(const FDensityImage&) = delete;
    // Freeing null does nothing, so a request that loaded no image needs no test here.
    ~FDensityImage() { std::free(Pixels); }

    // Owned by this struct once set. It must come from the malloc family, since the destructor
    // calls std::free.
    unsigned char* Pixels = nullptr;
    unsigned Width = 0;
    unsigned Height = 0;
};

/** Samples the field; a failed call of the GPU runtime ends the request with an error dialog, not the program. */
int32 SampleReportingGpuFailures(UGrassRendering& Generator, std::vector<float>& Coordinates, FDensityImage& Image,
                                 const float4& Field)
{
    // Only thrust's system_error is turned into a dialog; other exceptions pass through to the
    // caller.
    try
    {
        return Generator.SamplePositions(Coordinates, Image.Pixels, Image.Width, Image.Height, Field);
    }
    catch (const thrust::system_error& Error)
    {
        Generator.ShowErrorDialog(PluginName, FString::Printf(TEXT("Sampling of grass positions failed on the GPU "
                                                                   "(%s). No grass was generated."),
                                                              UTF8_TO_TCHAR(Error.what())));
        // Zero makes GenerateGrass stop before spawning, whatever points Coordinates already
        // holds.
        return 0;
    }
}
} // namespace

void UGrassRendering::GenerateGrass()
{
    // x and y hold the top left corner, z and w the bottom right one; the samplers rely on this
    // order.
    const float4 Field = make_float4(topLeftCorner.X, topLeftCorner.Y, botRightCorner.X, botRightCorner.Y);
    // Both counters are cleared before the first early return, so a request that fails does not
    // show the figures of the previous one.
    lastRequestSamplePoints = 0;
    lastRequestTurfs = 0;
    // This must precede SetupGrassActor, which searches and spawns in the world without testing
    // it.
    if (!GetWorld())
    {
        ShowErrorDialog(PluginName, TEXT("The grass generator belongs to no world. Make it inside the world that "
                                         "is to hold the grass."));
        return;
    }
    SetupGrassActor();
    // Set on each request, because SetupGrassActor may reuse an actor without configuring it
    // again.
    grassActor->traceLength = rayLength;
    grassActor->experimentalLOD = experimentalLODSystem;
    if (experimentalLODSystem)
    {
        LogTaggedLandscapes();
    }
    if (!CheckFieldSquare())
    {
        return;
    }

    std::vector<float> Coordinates;
    FDensityImage Image;
    if (!SampleReportingGpuFailures(*this, Coordinates, Image, Field))
    {
        return;
    }
    // Two floats make one point: 600 floats are 300 sample points.
    lastRequestSamplePoints = static_cast<int32>(Coordinates.size() / 2);
    UE_LOG(LogTemp, Display, TEXT("size of array %i"), lastRequestSamplePoints);
    if (!CheckInstanceLimit(static_cast<int32>(Coordinates.size())))
    {
        return;
    }
    if (SpawnTurfs(Coordinates, Image.Pixels, static_cast<int32>(Image.Width), static_cast<int32>(Image.Height), Field))
    {
        UE_LOG(LogTemp, Display, TEXT("The Total RAM %i, available RAM %i"), GetTotalRamMB(), GetAvailableRamMB());
    }
}

// Walks the pairs in order and stops at the first failed turf, cancel or memory shortage. Returns
// 1 only when the whole list was placed.
int32 UGrassRendering::SpawnTurfs(const std::vector<float>& Coordinates, const uint8* Image, int32 Width, int32 Height,
                                  const float4& Field)
{
    const int32 Floats = static_cast<int32>(Coordinates.size());
    FScopedSlowTask Task(static_cast<float>(Floats / 2),
                         NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning instances of grass"), true, *GWarn);
    Task.MakeDialogDelayed(1.0f, true, true);
    for (int32 Index = 0; Index < Floats; Index += 2)
    {
        Task.EnterProgressFrame(1.0f, NSLOCTEXT("GrassSpawn", "Spawning Grass", "Grass turfs are being generated."));
        if (!SpawnTurfAtPoint(Coordinates[Index], Coordinates[Index + 1], Image, Width, Height, Field))
        {
            return 0;
        }
        // Counted before the two polls below, so that a stopped request still includes the turf
        // just placed.
        ++lastRequestTurfs;
        if (GWarn->ReceivedUserCancel())
        {
            UE_LOG(LogTemp, Warning, TEXT("Generating of new grass interupted."));
            return 0;
        }
        if (!CheckMemoryBarrier())
        {
            return 0;
        }
    }
    return 1;
}

// Sizes and spawns one turf. Without adaptive sampling the image is not read, and the blade count
// and radius come straight from the settings.
int32 UGrassRendering::SpawnTurfAtPoint(float X, float Y, const uint8* Image, int32 Width, int32 Height,
                                        const float4& Field)
{
    const FVector Location(X, Y, 0.0f);
    int32 Distance = 0;
    if (adaptiveSampling)
    {
        const float2 Point = make_float2(X, Y);
        const float4 FieldCopy = Field;
        if (!GetPixelDistance(Image, Width, Height, Point, &Distance, FieldCopy, lowerThreshold, upperThreshold,
                              {1, 1, 0}))
        {
            // SpawnTurfs takes this as the end of the whole request, not as one skipped point.
            return 0;
        }
    }
    // A greater distance thins the turf: distance 0 gives 256 / 255, just above 1, and distance
    // 255 gives 1 / 255. With 500 blades set, distances of 0, 128 and 255 give 501, 250 and 1
    // blades.
    const float Density = (256.0f - static_cast<float>(Distance)) / 255.0f;
    const int32 BladeCount = adaptiveSampling ? FMath::TruncToInt(Density * static_cast<float>(numOfBladesWithinTurf))
                                              : numOfBladesWithinTurf;
    // Density widens the turf by about 2 units at most for distances from 0 up: a set radius of 10
    // becomes 12 at distance 0 and stays 10 at distance 255.
    const int32 BladeRadius =
        adaptiveSampling ? FMath::TruncToInt(Density * 2.0f + turfGrassRadius) : FMath::TruncToInt(turfGrassRadius);
    grassActor->SpawnTurf(BladeCount, BladeRadius, Location, bDebugCubes, debugCubesSize, shouldSnapToTerrain,
                          FQuat(0.0f, 0.0f, 0.0f, 1.0f));
    return 1;
}

// Leaves grassActor pointing to an actor in the generator's world. An actor is spawned only if the
// world holds none of this class, so repeated requests add to the same one.
void UGrassRendering::SetupGrassActor()
{
    UWorld* World = GetWorld();
    const TActorIterator<AGrassBlade> Found(World);
    if (Found)
    {
        // The turfs must go to an actor in this world: the generator's own, else the one found, which gets this
        // generator's set-up unless another generator gave it one.
        const bool bOwnActorInWorld =
            grassActor && grassActor->GetWorld() == World && !grassActor->IsPendingKillPending();
        if (!bOwnActorInWorld)
        {
            grassActor = *Found;
            if (!grassActor->HasGrassMaterials())
            {
                ConfigureGrassActor();
            }
        }
        return;
    }
    FActorSpawnParameters Parameters;
    Parameters.bNoFail = true;
    const FVector Location(0.0f, 0.0f, 0.0f);
    const FRotator Rotation(0.0f, 0.0f, 0.0f);
    grassActor = Cast<AGrassBlade>(World->SpawnActor(AGrassBlade::StaticClass(), &Location, &Rotation, Parameters));
    ConfigureGrassActor();
}

// The order matters. SetTextureSize writes to the materials that SetGrassMaterials stores and
// skips them while they are null, and it also needs the active component that SetActiveGrassShape
// picks.
void UGrassRendering::ConfigureGrassActor()
{
    grassActor->SetActiveGrassShape(grassShape);
    grassActor->SetGrassMaterials(UMaterialInstanceDynamic::Create(grassMaterial, this, TEXT("GrassInstances")),
                                  UMaterialInstanceDynamic::Create(debugMaterial, this, TEXT("DebugInstances")),
                                  UMaterialInstanceDynamic::Create(billboardMaterial, this, TEXT("billboardInstaces")));
    grassActor->SetFlowerMaterials(UMaterialInstanceDynamic::Create(daisyMaterial, this, TEXT("DaisyInstances")),
                                   UMaterialInstanceDynamic::Create(violaMaterial, this, TEXT("ViolaInstances")));
    // The absolute difference makes the order of the corners irrelevant: x values of 100 and -400
    // give a width of 500 either way.
    grassActor->SetTextureSize(FMath::TruncToInt(FMath::Abs(topLeftCorner.X - botRightCorner.X)),
                               FMath::TruncToInt(FMath::Abs(topLeftCorner.Y - botRightCorner.Y)));
}

// Writes names to the log and changes nothing. The tag alone decides, so an actor of another class
// that carries it is listed as well.
void UGrassRendering::LogTaggedLandscapes()
{
    static const FName MainLandscapeTag(TEXT("mainLandscape"));
    for (TActorIterator<AActor> It(GetWorld(), AActor::StaticClass(),
                                   EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill);
         It; ++It)
    {
        if (It->Tags.Contains(MainLandscapeTag))
        {
            UE_LOG(LogTemp, Display, TEXT("The name of the object is %s"), *It->GetName());
        }
    }
}
