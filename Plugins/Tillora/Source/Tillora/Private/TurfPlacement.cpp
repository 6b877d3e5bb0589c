/*
 * Scatters the blades of one turf around a point and adds each as a mesh instance, if wanted
 * tilted to the ground beneath it. SpawnTurf draws the points, AddTurfInstance picks yaw and
 * height, and SnapToTerrain moves the point onto the hit of a downward trace and derives the tilt
 * from its normal. A failed trace drops that instance. The trace span comes from traceLength,
 * which must be set beforehand.
 */
#include "GrassBlade.h"

#include "CollisionQueryParams.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "TilloraRandom.h"

#include <cmath>

namespace
{
constexpr float TwoPi = 6.2831855f;

/** Q divided by its length; the identity when that is too small to divide by (NaN included). */
FQuat Normalised(const FQuat& Q)
{
    const float SquaredLength = Q.SizeSquared();
    // Written as a negated comparison because NaN fails every comparison. The limit is on the
    // squared length, so it means a length of 0.0001.
    if (!(SquaredLength >= 1e-8f))
    {
        return FQuat::Identity;
    }
    const float Length = sqrtf(SquaredLength);
    return FQuat(Q.X / Length, Q.Y / Length, Q.Z / Length, Q.W / Length);
}
} // namespace

void AGrassBlade::SpawnTurf(int32 BladeCount, int32 Radius, FVector Position, bool bDebugCubesOn, int32 DebugCubeSize,
                            bool bSnap, FQuat Alignment)
{
    // Position is passed by value, so snapping the billboard does not shift the centre for the
    // blades; each blade traces for itself.
    if (!experimentalLOD)
    {
        SpawnBillboard(Position, bSnap, Alignment, bDebugCubesOn, DebugCubeSize);
    }
    for (int32 Blade = 0; Blade < BladeCount; ++Blade)
    {
        const FVector Point = RandomPointInTurf(Position, Radius, 1000.0f);
        AddTurfInstance(activeGrassBladesInstances, Point, bSnap, Alignment, bDebugCubesOn, DebugCubeSize);
    }
}

void AGrassBlade::SpawnBillboard(FVector Position, bool bSnap, FQuat Alignment, bool bDebugCubesOn, int32 DebugCubeSize)
{
    AddTurfInstance(billboardTurfInstances, Position, bSnap, Alignment, bDebugCubesOn, DebugCubeSize);
}

void AGrassBlade::AddTurfInstance(UHierarchicalInstancedStaticMeshComponent* Component, FVector Position, bool bSnap,
                                  FQuat& Alignment, bool bDebugCubesOn, int32 DebugCubeSize)
{
    // Both draws come before the trace, so a blade that finds no ground uses up as many random
    // values as one that does. Yaw stops at 359 because 360 would repeat 0.
    const int32 Yaw = TilloraRandom::WholeNumber(0, 359);
    const int32 HeightScale = TilloraRandom::WholeNumber(1, 2);
    const FQuat YawQuat = FRotator(0.0f, static_cast<float>(Yaw), 0.0f).Quaternion();
    FQuat Rotation = YawQuat;
    if (bSnap)
    {
        if (!SnapToTerrain(Position, Alignment))
        {
            return;
        }
        // Turned by its yaw about its own vertical axis first, then tilted with the ground.
        Rotation = Alignment * YawQuat;
    }
    if (Position == FVector::ZeroVector)
    {
        return;
    }
    Component->AddInstance(FTransform(Rotation, Position, FVector(1.0f, 1.0f, static_cast<float>(HeightScale))));
    if (bDebugCubesOn)
    {
        const float CubeScale = static_cast<float>(DebugCubeSize);
        // The cube gets the yaw only, so it stays upright where the blade leans with the slope.
        debugCubes->AddInstance(FTransform(YawQuat, Position, FVector(CubeScale, CubeScale, CubeScale)));
    }
}

FVector AGrassBlade::RandomPointInTurf(FVector Centre, int32 Radius, float Scale)
{
    const float Angle = (Scale * TilloraRandom::Fraction()) / Scale * TwoPi;
    const float R = static_cast<float>(Radius);
    const float U = TilloraRandom::Real(-R * Scale, R * Scale) / Scale;
    const float Distance = R * U * U;
    return FVector(Centre.X + Distance * cosf(Angle), Centre.Y + Distance * sinf(Angle), Centre.Z);
}

bool AGrassBlade::SnapToTerrain(FVector& Point, FQuat& Alignment)
{
    const FVector Up(0.0f, 0.0f, 1.0f);
    FVector Normal(0.0f, 0.0f, 1.0f);
    const bool bFound = TraceTerrain(Point, Normal);
    // Without ground the normal is zero, and a downward normal has no axis: both normalise to the identity.
    Alignment = Normalised(RotationFromNormal(Up, Normal));
    return bFound;
}

bool AGrassBlade::TraceTerrain(FVector& Point, FVector& Normal)
{
    // A length of 1000 probes from 500 above the point to 500 below it; an odd 1001 gives 500
    // above and 501 below.
    const int32 HalfLength = traceLength / 2;
    const FVector Start = Point + FVector(0.0f, 0.0f, static_cast<float>(HalfLength));
    Point = Start;
    const FVector End = Start + FVector(0.0f, 0.0f, static_cast<float>(-traceLength));
    FHitResult Hit(ForceInit);
    LineTraceLandscape(Start, End, Hit);
    // Written even when no ground was found, so the point is usable only if the result is true.
    Point = Hit.Location;
    Normal = Hit.Normal;
    return Hit.IsValidBlockingHit();
}

void AGrassBlade::LineTraceLandscape(FVector Start, FVector End, FHitResult& Hit)
{
    static const FName TraceTag(TEXT("landscape trace"));
    static const FName GrassEnableTag(TEXT("grassEnable"));
    FCollisionQueryParams Params(TraceTag, true, nullptr);
    Params.bTraceComplex = true;
    Params.bReturnPhysicalMaterial = false;
    Params.bFindInitialOverlaps = false;

    Hit = FHitResult(ForceInit);
    const UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FVector Current = Start;
    // Goes round again only after a hit without a live actor, restarting one unit below it. The
    // start therefore sinks each time and the loop ends.
    while (Current.Z > End.Z)
    {
        Hit = FHitResult(ForceInit);
        World->LineTraceSingleByChannel(Hit, Current, End, ECC_WorldStatic, Params);
        if (!Hit.IsValidBlockingHit())
        {
            return;
        }
        const AActor* Actor = Hit.GetActor();
        // Matched by name, not class: an actor called Landscape_0 counts as ground without needing
        // the grassEnable tag.
        if (Actor && Actor->GetName().Contains(TEXT("Landscape"), ESearchCase::IgnoreCase))
        {
            return;
        }
        if (!Actor || Actor->IsPendingKillPending())
        {
            Current = Hit.Location + FVector(0.0f, 0.0f, -1.0f);
            // Should the probe end here, the hit passed through is no ground.
            Hit.Reset(1.0f, true);
            continue;
        }
        if (Actor->Tags.Contains(GrassEnableTag))
        {
            return;
        }
        // A live actor without the tag blocks the grass: the hit is cleared and the ground below
        // is not searched.
        Hit.Reset(1.0f, true);
        return;
    }
}

FQuat AGrassBlade::RotationFromNormal(FVector From, FVector To)
{
    FVector Axis = From ^ To;
    Axis.Normalize(1e-8f);
    // A zero To gives angle pi/2 about a zero axis, the quaternion (0, 0, 0, 0.707), which
    // normalises to the identity. A downward To gives pi and a W near 0, too short to divide by.
    const float Angle = acosf(From | To);
    return FQuat(Axis, Angle);
}
