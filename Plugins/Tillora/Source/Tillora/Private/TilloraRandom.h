// The plug-in's random draws, each one value of the C run time's rand().
#pragma once

#include "CoreMinimal.h"

#include <cstdlib>

namespace TilloraRandom
{
/** rand() / 32767 in single precision: 0 to 1, both ends possible. */
inline float Fraction()
{
    return static_cast<float>(rand()) / 32767.0f;
}

/** A whole number from Min to Max; a fraction of exactly 1 gives Max. */
inline int32 WholeNumber(int32 Min, int32 Max)
{
    // In 64 bits: the span of a wide range does not fit in int32.
    const int64 Span = static_cast<int64>(Max) - Min;
    const int64 Drawn = FMath::TruncToInt(Fraction() * static_cast<float>(Span + 1));
    return static_cast<int32>(Min + FMath::Min(Drawn, Span));
}

/** A real number from Min to Max. */
inline float Real(float Min, float Max)
{
    return Min + (Max - Min) * Fraction();
}
} // namespace TilloraRandom
