/*
 * Approximates a moving capsule with line traces against the pawn channel, to find floors, walls
 * and ceilings. A horizontal move goes through LimitByWalls, which first shortens or slides it
 * along a wall and then pushes the end position out of walls that are too near. Vertical movement
 * has its own probes, FindSurfaceBelow and LimitRise. The methods only calculate: they return
 * hits, offsets and limits and leave moving to the caller. IsWalkable separates floors from walls
 * throughout.
 */
#include "GameFramework/CapsuleProbes.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace fenwold::engine
{
namespace
{
/** How far below a step the walking floor is still looked for. */
constexpr float MaxFloorDist = 2.4f;
/** How far the capsule keeps from a wall or ceiling it is stopped by. */
constexpr float ContactClearance = 0.1f;

FVector HorizontalNormal(const FHitResult& Hit)
{
    // The result is zero for a level floor or ceiling, whose normal has no horizontal part.
    return FVector(Hit.ImpactNormal.X, Hit.ImpactNormal.Y, 0.f).GetSafeNormal();
}
} // namespace

FCapsuleProbes::FCapsuleProbes(const UWorld& InWorld, const AActor* InOwner, const FCapsuleProbeShape& InShape)
    : World(InWorld), Owner(InOwner), Shape(InShape)
{
}

FHitResult FCapsuleProbes::Trace(const FVector& Start, const FVector& End) const
{
    FHitResult Hit;
    // The false selects simple collision, and Owner is ignored so that the traces don't hit the
    // moving actor itself.
    const FCollisionQueryParams Params(FName(TEXT("CharacterMovement")), false, Owner);
    World.LineTraceSingleByChannel(Hit, Start, End, ECC_Pawn, Params);
    return Hit;
}

FCapsuleProbes::FFloor FCapsuleProbes::FindFloor(const FVector& Center) const
{
    const float Bottom = Center.Z - Shape.HalfHeight;
    FFloor Floor;
    // With the centre at 100, a half height of 88 and a step of 45, the bottom is at 12 and the
    // trace runs from 57 down to -35.4. It thus finds steps up as well as steps down.
    Floor.Hit = Trace(FVector(Center.X, Center.Y, Bottom + Shape.MaxStepHeight),
                      FVector(Center.X, Center.Y, Bottom - Shape.MaxStepHeight - MaxFloorDist));
    // The trace began inside geometry, so something taller than a step stands at this spot.
    Floor.bBlocked = Floor.Hit.bStartPenetrating;
    Floor.bWalkable = Floor.Hit.IsValidBlockingHit() && IsWalkable(Floor.Hit);
    return Floor;
}

TArray<float> FCapsuleProbes::WallProbeHeights(const FVector& Center) const
{
    // At the step height (lower obstacles are stepped onto) and, when that is lower, at the centre.
    const float StepZ = Center.Z - Shape.HalfHeight + Shape.MaxStepHeight;
    TArray<float> Heights{StepZ};
    if (Center.Z > StepZ)
    {
        Heights.Add(Center.Z);
    }
    return Heights;
}

FHitResult FCapsuleProbes::FindWall(const FVector& Center, const FVector& Direction, float Distance) const
{
    FHitResult Nearest;
    for (const float Z : WallProbeHeights(Center))
    {
        const FVector Start(Center.X, Center.Y, Z);
        // The trace starts at the centre, so the radius is added to cover the capsule's leading
        // edge.
        const FHitResult Hit = Trace(Start, Start + Direction * (Distance + Shape.Radius));
        // Walkable slopes are no walls. The traces are equally long, so their Time values can be
        // compared directly.
        if (Hit.IsValidBlockingHit() && !IsWalkable(Hit) && (!Nearest.bBlockingHit || Hit.Time < Nearest.Time))
        {
            Nearest = Hit;
        }
    }
    return Nearest;
}

FVector FCapsuleProbes::LimitByWalls(const FVector& Center, const FVector& Delta, FVector& OutWallNormal) const
{
    OutWallNormal = FVector::ZeroVector;
    const FVector Move = MoveAlongWalls(Center, FVector(Delta.X, Delta.Y, 0.f), OutWallNormal);
    // The push is worked out at the end of the move, not at its start.
    return Move + KeepOffWalls(Center + Move, OutWallNormal);
}

FVector FCapsuleProbes::MoveAlongWalls(const FVector& Center, const FVector& Move, FVector& OutWallNormal) const
{
    const float Distance = Move.Size();
    // Avoids dividing by a length near zero; KeepOffWalls still runs for a standing capsule.
    if (Distance <= KINDA_SMALL_NUMBER)
    {
        return Move;
    }
    const FVector Direction = Move / Distance;
    const FHitResult Wall = FindWall(Center, Direction, Distance);
    if (!Wall.bBlockingHit)
    {
        return Move;
    }
    OutWallNormal = HorizontalNormal(Wall);
    // A wall hit at 60 with a radius of 34 allows 25.9 of a longer move. A wall already nearer
    // than the radius allows 0, not a step back.
    const float Allowed = FMath::Clamp(Wall.Distance - Shape.Radius - ContactClearance, 0.f, Distance);
    const FVector Reached = Direction * Allowed;
    const FVector Remainder = Move - Reached;
    // Takes out the part of the remainder that points along the normal: (3, 4, 0) against normal
    // (-1, 0, 0) slides by (0, 4, 0).
    const FVector Slide = Remainder - OutWallNormal * (Remainder | OutWallNormal);
    const float SlideDistance = Slide.Size();
    const bool bSlideBlocked = SlideDistance > KINDA_SMALL_NUMBER &&
                               FindWall(Center + Reached, Slide / SlideDistance, SlideDistance).bBlockingHit;
    // A second wall in the way, as in a corner, cancels the slide entirely; it is not shortened.
    return bSlideBlocked ? Reached : Reached + Slide;
}

FVector FCapsuleProbes::KeepOffWalls(const FVector& Center, FVector& InOutWallNormal) const
{
    // Radial probes around the centre stand in for the capsule's round side: each wall closer than the radius
    // pushes the centre out along its normal.
    constexpr int32 NumDirections = 8;
    const float Reach = Shape.Radius + ContactClearance;
    FVector Push = FVector::ZeroVector;
    for (const float Z : WallProbeHeights(Center))
    {
        for (int32 I = 0; I < NumDirections; ++I)
        {
            const float Angle = 2.f * PI * static_cast<float>(I) / NumDirections;
            // Includes the push so far, so a wall met by several probes is corrected once and not
            // added up.
            const FVector Start(Center.X + Push.X, Center.Y + Push.Y, Z);
            const FHitResult Hit = Trace(Start, Start + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * Reach);
            const FVector Normal = HorizontalNormal(Hit);
            if (!Hit.IsValidBlockingHit() || IsWalkable(Hit) || Normal.IsZero())
            {
                continue;
            }
            // The distance straight to the wall's plane, not along the slanted probe. With a reach
            // of 34.1, a clearance of 30 pushes out by 4.1.
            const float Clearance = (Start - Hit.ImpactPoint) | Normal;
            if (Clearance < Reach)
            {
                Push += Normal * (Reach - Clearance);
                // With several walls the last one that pushed is reported.
                InOutWallNormal = Normal;
            }
        }
    }
    return Push;
}

FHitResult FCapsuleProbes::FindSurfaceBelow(const FVector& Center, float Drop) const
{
    const float Bottom = Center.Z - Shape.HalfHeight;
    // Starts slightly above the bottom, so a surface exactly at the feet, or a little above, is
    // still hit.
    return Trace(FVector(Center.X, Center.Y, Bottom + MaxFloorDist), FVector(Center.X, Center.Y, Bottom - Drop));
}

float FCapsuleProbes::LimitRise(const FVector& Center, float Rise, bool& bOutHitCeiling) const
{
    const float Top = Center.Z + Shape.HalfHeight;
    const FHitResult Hit =
        Trace(FVector(Center.X, Center.Y, Top - MaxFloorDist), FVector(Center.X, Center.Y, Top + Rise));
    bOutHitCeiling = Hit.IsValidBlockingHit();
    // With the top at 188 and a ceiling at 200, a rise of 20 is cut to 11.9. The lower bound keeps
    // a ceiling that is too close from pushing the capsule down.
    return bOutHitCeiling ? FMath::Clamp(Hit.ImpactPoint.Z - ContactClearance - Top, 0.f, Rise) : Rise;
}
} // namespace fenwold::engine
