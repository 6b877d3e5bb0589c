// Grass placed at random whole-unit points of a rectangle, with a position record per slot and an index record per
// placed instance.
#include "RandomPatch.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "GrassBlade.h"
#include "PointRegions.h"
#include "TilloraRandom.h"

#include <vector_types.h>

namespace
{
// Opens an index record of four shorts: this mark, the patch value and the yaw twice.
constexpr uint16 IndexRecordMark = 999;
// A position record holds x, y, z and the code of the negative axes.
constexpr int32 FloatsPerSlot = 4;
} // namespace

// Positions must already have its full size and is written in place, while Indices grows by
// appending. A slot whose point finds no terrain leaves its four floats untouched and adds no
// index record, so the two arrays need not run in step.
void AGrassBlade::PlaceRandomPatch(int32 Count, int32 Start, const float4& Area, FVector Origin,
                                   TArray<float>& Positions, TArray<uint16>& Indices, bool bWithCubes, int32 CubeSize,
                                   bool bSnapToTerrain)
{
    if (Count <= 0)
    {
        return;
    }
    // Start 2 and Count 3 need 4 x 5 = 20 floats. The sum is formed in int64 because two large
    // int32 values could overflow.
    const int64 FloatsNeeded = FloatsPerSlot * (static_cast<int64>(Start) + Count);
    if (Start < 0 || Positions.Num() < FloatsNeeded)
    {
        UE_LOG(LogTemp, Error, TEXT("A patch of %i slots from slot %i does not fit in %i position floats."), Count,
               Start, Positions.Num());
        return;
    }
    // Keeps the low 16 bits: 65537 becomes 1.
    const uint16 PatchValue = static_cast<uint16>(patchValue);
    for (int32 Slot = Start; Slot < Start + Count; ++Slot)
    {
        // One yaw serves the blade, the cube and the index record, so they agree with each other.
        const uint16 Yaw = static_cast<uint16>(TilloraRandom::WholeNumber(0, 359));
        const FQuat GrassRotation = FRotator(0.0f, static_cast<float>(Yaw), 0.0f).Quaternion();
        const FQuat CubeRotation = FRotator(0.0f, static_cast<float>(Yaw), 90.0f).Quaternion();
        // Area spans x to z and y to w, as offsets from Origin. Truncation goes toward zero: 3.7
        // becomes 3 and -3.7 becomes -3.
        const int32 X = FMath::TruncToInt(TilloraRandom::Real(Area.x, Area.z));
        const int32 Y = FMath::TruncToInt(TilloraRandom::Real(Area.y, Area.w));
        FVector Point = Origin + FVector(static_cast<float>(X), static_cast<float>(Y), 0.0f);
        FQuat Rotation = GrassRotation;
        if (bSnapToTerrain)
        {
            FQuat Alignment;
            if (!SnapToTerrain(Point, Alignment))
            {
                continue;
            }
            Rotation = Alignment * GrassRotation;
        }
        activeGrassBladesInstances->AddInstance(FTransform(Rotation, Point, FVector::OneVector));
        if (bWithCubes)
        {
            const float CubeScale = static_cast<float>(CubeSize);
            debugCubes->AddInstance(FTransform(CubeRotation, Point, FVector(CubeScale, CubeScale, CubeScale)));
        }
        // Written after the snap, so the record holds the point at which the instance was really
        // placed.
        float* Record = &Positions[FloatsPerSlot * Slot];
        Record[0] = Point.X;
        Record[1] = Point.Y;
        Record[2] = Point.Z;
        // One decimal digit per axis: the point (-5, 3, -2) gives 101.
        Record[3] = static_cast<float>(NegativeAxesCode(Point));
        Indices.Add(IndexRecordMark);
        Indices.Add(PatchValue);
        Indices.Add(Yaw);
        Indices.Add(Yaw);
    }
}

// Appends one byte to each array per value, so equal positions belong together if both arrays
// start with the same length. A value of 359 splits into low 103 and high 1, as 256 + 103 = 359.
void SplitShortsToBytes(const TArray<uint16>& Source, TArray<uint8>& Low, TArray<uint8>& High)
{
    for (const uint16 Value : Source)
    {
        Low.Add(static_cast<uint8>(Value & 255));
        High.Add(static_cast<uint8>(Value >> 8));
    }
}
