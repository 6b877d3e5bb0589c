// The point tests the samplers and scatterers share: the axes code and the generator's region test.
#include "TilloraTestFixture.h"

#include "GrassRendering.h"
#include "PointRegions.h"

#include <gtest/gtest.h>

#include <limits>

// X adds 100, Y adds 10 and Z adds 1, so (-1e30, 3, -2.5) gives 100 + 0 + 1 = 101. Fractions
// between -1 and 0 count as not negative, and so does NaN.
TEST(NegativeAxesCode, CountsACoordinateAsNegativeOnlyFromMinusOneDown)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        FVector Point;
        int32 Code;
    } Cases[] = {
        {FVector(0, 0, 0), 0},
        {FVector(-1, 0, 0), 100},
        {FVector(0, -1, 0), 10},
        {FVector(0, 0, -1), 1},
        {FVector(-5, -5, -5), 111},
        {FVector(-0.9f, -0.5f, -0.01f), 0},
        {FVector(-1e30f, 3, -2.5f), 101},
        {FVector(NaN, NaN, NaN), 0},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(NegativeAxesCode(Case.Point), Case.Code) << *Case.Point.ToString();
    }
}

using InsideRegion = FTilloraTest;

// The region is 100 by 50 and starts at zero: x = 99.99 is inside, x = 100 is outside. NaN in X or
// Y puts a point outside, while Z plays no part, so NaN there changes nothing.
TEST_F(InsideRegion, TakesTheLowEdgesInAndTheHighEdgesOut)
{
    Boot();
    const UGrassRendering* Generator = NewObject<UGrassRendering>(GetTransientPackage());
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        FVector Point;
        bool bInside;
    } Cases[] = {
        {FVector(0, 0, 0), true},     {FVector(99.99f, 49.99f, -7), true}, {FVector(100, 10, 0), false},
        {FVector(10, 50, 0), false},  {FVector(-0.01f, 10, 0), false},     {FVector(10, -0.01f, 0), false},
        {FVector(NaN, 10, 0), false}, {FVector(10, NaN, 0), false},        {FVector(10, 10, NaN), true},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Generator->IsInsideRegion(Case.Point, 100, 50), Case.bInside) << *Case.Point.ToString();
    }
}
