// Flowers scattered around one position, as daisies or violas of the grass actor.
#include "GrassBlade.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "TilloraRandom.h"

#include <cmath>
#include <limits>

namespace
{
/** MinAmount + (MaxAmount - MinAmount) x Fraction^Exponent, floored, in double precision. A negative exponent makes
 *  the power of a zero fraction infinite: the smallest fraction above zero bounds it. */
double FlowerCount(int32 MinAmount, int32 MaxAmount, float Fraction, float Exponent)
{
    if (Fraction == 0.0f && Exponent < 0.0f)
    {
        Fraction = 1.0f / 32767.0f;
    }
    // The subtraction runs in int64 because the limits may lie further apart than an int32 holds:
    // from -2000000000 to 2000000000 is a span of 4000000000.
    const double Span = static_cast<double>(static_cast<int64>(MaxAmount) - MinAmount);
    return std::floor(MinAmount + Span * std::pow(static_cast<double>(Fraction), static_cast<double>(Exponent)));
}
} // namespace

// Draws one count, then tries that many random points around Position. Alignment belongs to the
// caller and is handed to SnapToTerrain for each point, so nothing here resets it between points.
int32 AGrassBlade::SpawnFlowers(FVector Position, int32 MinAmount, int32 MaxAmount, float InnerRadius, ETLFlower Flower,
                                bool bSnapToTerrain, FQuat& Alignment, float SpawnWeight)
{
    // The weight bends the draw between the limits. With limits 2 and 10 and a fraction of 0.25,
    // weight 1 gives floor(2 + 8 x 0.25) = 4, weight 0 squares the fraction and gives 2, and
    // weight 2 gives 10.
    const float Exponent = 2.0f - SpawnWeight;
    const double DrawnCount = FlowerCount(MinAmount, MaxAmount, TilloraRandom::Fraction(), Exponent);
    // The range test is negated as a whole so that NaN fails it too; casting such a value to int32
    // would be undefined.
    if (!(DrawnCount >= std::numeric_limits<int32>::min() && DrawnCount <= std::numeric_limits<int32>::max()))
    {
        UE_LOG(LogTemp, Error,
               TEXT("A spawn weight of %g draws a flower count of %g, beyond a whole number: no flowers "
                    "spawned."),
               SpawnWeight, DrawnCount);
        return 0;
    }
    const int32 Count = static_cast<int32>(DrawnCount);
    // Mixed is settled once, before the loop, so all flowers of one call are of the same kind.
    if (Flower == ETLFlower::Mixed)
    {
        Flower = TilloraRandom::WholeNumber(0, 1) == 0 ? ETLFlower::Daisy : ETLFlower::Viola;
    }
    UHierarchicalInstancedStaticMeshComponent* Target = Flower == ETLFlower::Daisy   ? daisyInstances
                                                        : Flower == ETLFlower::Viola ? violaInstances
                                                                                     : nullptr;
    const int32 Radius = FMath::TruncToInt(InnerRadius);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        FVector Point = RandomPointInTurf(Position, Radius, 1000.0f);
        const int32 Yaw = TilloraRandom::WholeNumber(0, 359);
        FQuat Rotation = FRotator(0.0f, static_cast<float>(Yaw), 0.0f).Quaternion();
        if (bSnapToTerrain)
        {
            if (!SnapToTerrain(Point, Alignment))
            {
                continue;
            }
            // The right-hand rotation applies first: the flower turns about its own upright axis
            // and is then tilted to the ground.
            Rotation = Alignment * Rotation;
        }
        if (Point == FVector::ZeroVector || !Target)
        {
            continue;
        }
        Target->AddInstance(FTransform(Rotation, Point, FVector::OneVector));
    }
    // This is the drawn count, which also includes points that the loop skipped.
    return Count;
}
