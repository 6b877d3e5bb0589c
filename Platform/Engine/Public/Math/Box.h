// Engine layer: FBox, an axis-aligned box.
// [x] Min, Max, IsValid, constructors (an empty box, two corners), GetCenter, GetExtent, GetSize, ==
// [ ] adding points and boxes, intersection, transforms
#pragma once

#include "Math/Vector.h"

struct FBox
{
    FVector Min;
    FVector Max;
    /** 1 for a box that holds something; a default-constructed box is empty. */
    uint8 IsValid = 0;

    constexpr FBox() = default;
    explicit FBox(EForceInit) {}
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}

    constexpr FVector GetCenter() const { return (Min + Max) * 0.5f; }
    /** Half the size along each axis. */
    constexpr FVector GetExtent() const { return (Max - Min) * 0.5f; }
    constexpr FVector GetSize() const { return Max - Min; }

    constexpr bool operator==(const FBox& Other) const
    {
        return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid;
    }
    constexpr bool operator!=(const FBox& Other) const { return !(*this == Other); }
};
