/*
 * Builds small game worlds for the grass tests and reads the placed instances back out of them.
 * SetUp boots the engine and creates the world that the spawn helpers and NewGenerator use, so it
 * has to run before them. Terrain takes two steps: a height image is written under Content, then a
 * landscape actor loads it by its matching /Game path. The free functions work in the other
 * direction, from a grass actor's property name to its component, and from there to transforms and
 * whole yaw angles.
 */
#include "GrassWorldFixture.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Landscape.h"

#include <lodepng.h>

namespace
{
constexpr int SamplesPerSide = 11;
const FVector LandscapeCorner(-500.0f, -500.0f, 0.0f);
const FVector LandscapeScale(100.0f, 100.0f, 100.0f);

/** A sample that stands Level units high under the landscape scale above. */
std::uint16_t SampleAt(float Level)
{
    // 32768 is height zero and 128 steps make one unit of scale, so a Level of 50 gives 32768 + 64
    // = 32832. Level has to stay within about -25600 to 25599 to fit 16 bits.
    return static_cast<std::uint16_t>(32768.0f + Level / LandscapeScale.Z * 128.0f);
}
} // namespace

void FGrassWorldTest::SetUp()
{
    FTilloraTest::SetUp();
    Boot();
    World = UWorld::CreateWorld(EWorldType::Game, FName(TEXT("GrassWorld")));
}

ALandscape* FGrassWorldTest::SpawnFlatLandscape(float Level, const TCHAR* Name)
{
    // Only the whole part of Level goes into the name: 50 and 50.5 would both use Flat50.
    const std::string File = "Flat" + std::to_string(static_cast<int>(Level));
    WriteHeightMap("Content/Landscapes/" + File + ".png", SamplesPerSide, SamplesPerSide,
                   std::vector<std::uint16_t>(SamplesPerSide * SamplesPerSide, SampleAt(Level)));
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(Name);
    auto* Landscape = World->SpawnActor<ALandscape>(
        ALandscape::StaticClass(), FTransform(FRotator::ZeroRotator, LandscapeCorner, LandscapeScale), Parameters);
    EXPECT_TRUE(Landscape->SetHeightMap(FString(("/Game/Landscapes/" + File).c_str())));
    return Landscape;
}

ALandscape* FGrassWorldTest::SpawnRampLandscape()
{
    std::vector<std::uint16_t> Samples;
    for (int Row = 0; Row < SamplesPerSide; ++Row)
    {
        for (int Column = 0; Column < SamplesPerSide; ++Column)
        {
            // Height depends on the column alone, so it rises along X: column 0 is 0 and column
            // 10, at x = 500, is 1000.
            Samples.push_back(SampleAt(100.0f * static_cast<float>(Column)));
        }
    }
    WriteHeightMap("Content/Landscapes/Ramp.png", SamplesPerSide, SamplesPerSide, Samples);
    auto* Landscape = World->SpawnActor<ALandscape>(ALandscape::StaticClass(),
                                                    FTransform(FRotator::ZeroRotator, LandscapeCorner, LandscapeScale));
    EXPECT_TRUE(Landscape->SetHeightMap(TEXT("/Game/Landscapes/Ramp")));
    return Landscape;
}

AStaticMeshActor* FGrassWorldTest::SpawnBox(float X, float Y, float TopZ, const TArray<FName>& Tags, const TCHAR* Name,
                                            float Thickness)
{
    FActorSpawnParameters Parameters;
    if (Name)
    {
        Parameters.Name = FName(Name);
    }
    // The location is the box's centre, hence half of Thickness below the top. With TopZ 50 and
    // Thickness 20 the centre is at 40, the Z scale is 0.2 and the box spans 30 to 50.
    auto* Box = World->SpawnActor<AStaticMeshActor>(
        AStaticMeshActor::StaticClass(),
        FTransform(FRotator::ZeroRotator, FVector(X, Y, TopZ - Thickness / 2.0f), FVector(1, 1, Thickness / 100.0f)),
        Parameters);
    Box->Tags = Tags;
    Box->GetStaticMeshComponent()->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Collections/cube.cube")));
    return Box;
}

AGrassBlade* FGrassWorldTest::SpawnGrassActor(int32 TraceLength)
{
    auto* Actor = World->SpawnActor<AGrassBlade>(FVector::ZeroVector, FRotator::ZeroRotator);
    Actor->traceLength = TraceLength;
    return Actor;
}

void FGrassWorldTest::WriteDensityImage(const std::string& Name, int Width, int Height,
                                        const std::vector<std::uint8_t>& Pixels) const
{
    std::vector<unsigned char> Png;
    // A failed encode ends only this helper: the image is not written, but the calling test runs
    // on.
    ASSERT_EQ(lodepng::encode(Png, Pixels, Width, Height, LCT_GREY, 8), 0u);
    WriteFile("Content/Textures/" + Name + ".png", std::string(Png.begin(), Png.end()));
}

UGrassRendering* FGrassWorldTest::NewGenerator() const
{
    return NewObject<UGrassRendering>(World);
}

FComponent* GrassComponent(const AGrassBlade* Actor, const TCHAR* Member)
{
    return ReflectedObject<FComponent>(Actor, Member);
}

TArray<FTransform> InstancesOf(const FComponent* Component)
{
    TArray<FTransform> Transforms;
    // Keeps the component's index order, which lets tests pair transforms with slots and records.
    for (int32 Index = 0; Index < Component->GetInstanceCount(); ++Index)
    {
        FTransform Transform;
        Component->GetInstanceTransform(Index, Transform);
        Transforms.Add(Transform);
    }
    return Transforms;
}

int32 YawDegrees(const FQuat& Rotation)
{
    const int32 Yaw = FMath::RoundToInt(Rotation.Rotator().Yaw);
    // The remainder of a negative yaw is negative, so a turn is added and reduced again: -90
    // becomes 270, while 90 becomes 450 and then 90.
    return (Yaw % 360 + 360) % 360;
}
