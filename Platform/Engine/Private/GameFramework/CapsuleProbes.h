// Line traces that stand in for capsule sweeps: the floor under a character's capsule, the walls in its way, the
// surface it lands on and the ceiling it bumps into.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UWorld;

namespace fenwold::engine
{
struct FCapsuleProbeShape
{
    float Radius = 0.f;
    float HalfHeight = 0.f;
    /** The highest step walked up or down. */
    float MaxStepHeight = 0.f;
    /** The smallest walkable floor normal Z. */
    float WalkableFloorZ = 0.f;
};

class FCapsuleProbes
{
public:
    /** Traces of World that pass through Owner's own shapes. */
    FCapsuleProbes(const UWorld& InWorld, const AActor* Owner, const FCapsuleProbeShape& InShape);

    struct FFloor
    {
        /** The probe started inside something: the capsule cannot stand here. */
        bool bBlocked = false;
        /** A walkable surface within a step of the capsule's bottom. */
        bool bWalkable = false;
        FHitResult Hit;
    };
    /** The surface under Center, from a step above the capsule's bottom to a step (and a little) below it. */
    FFloor FindFloor(const FVector& Center) const;

    /** The part of the horizontal move Delta that no wall stops: probe lines at the step height and at the centre,
     *  reaching a radius past the move, meet no surface steeper than walkable; a cut-off remainder slides along the
     *  wall; where the move ends, walls closer than the radius push the capsule out. OutWallNormal: the horizontal
     *  normal of the (last) wall met, or zero. */
    FVector LimitByWalls(const FVector& Center, const FVector& Delta, FVector& OutWallNormal) const;

    /** The first surface the capsule's bottom meets dropping by Drop from Center; a start inside something gives a
     *  hit with bStartPenetrating. */
    FHitResult FindSurfaceBelow(const FVector& Center, float Drop) const;
    /** How far of Rise the capsule's top goes up from Center before a ceiling (a start inside something is passed
     *  through); bOutHitCeiling tells whether one stopped it. */
    float LimitRise(const FVector& Center, float Rise, bool& bOutHitCeiling) const;

    bool IsWalkable(const FHitResult& Hit) const { return Hit.ImpactNormal.Z >= Shape.WalkableFloorZ; }

private:
    FHitResult Trace(const FVector& Start, const FVector& End) const;
    /** The heights of the horizontal wall probes around Center. */
    TArray<float> WallProbeHeights(const FVector& Center) const;
    /** The nearest wall along Direction within Distance + Radius, as its hit (a non-blocking hit when none). */
    FHitResult FindWall(const FVector& Center, const FVector& Direction, float Distance) const;
    FVector MoveAlongWalls(const FVector& Center, const FVector& Move, FVector& OutWallNormal) const;
    /** How far Center must move to be a radius away from every wall around it. */
    FVector KeepOffWalls(const FVector& Center, FVector& InOutWallNormal) const;

    const UWorld& World;
    const AActor* Owner;
    FCapsuleProbeShape Shape;
};
} // namespace fenwold::engine
