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
    const int32 Span = Max - Min;
    return Min + FMath::Min(static_cast<int32>(Fraction() * static_cast<float>(Span + 1)), Span);
}

/** A real number from Min to Max. */
inline float Real(float Min, float Max)
{
    return Min + (Max - Min) * Fraction();
}
} // namespace TilloraRandom
