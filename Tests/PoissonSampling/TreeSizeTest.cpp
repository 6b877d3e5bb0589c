/*
 * Checks how ComputeTreeSize turns an area and a minimum distance into a tree depth and a node
 * count, and how it answers when no tree is possible. The expected counts are full quadtrees,
 * (4^(depth + 1) - 1) / 3 nodes: depth 3 gives 85.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <vector_functions.h>

#include "SamplingPipeline.h"

namespace
{
TEST(ComputeTreeSize, DeepensUntilADeepestCellFitsTheMinimumDistance)
{
    // The rows agree with halving the longer side until it is at most minDistance * sqrt(2). For
    // 30 that limit is about 42.43, so 42.42 stays at depth 0 and 42.44 needs depth 1; 2000 needs
    // six halvings, to 31.25.
    const struct
    {
        float4 area;
        int minDistance;
        int depth;
        int nodeCount;
    } cases[] = {{{-1000, 1000, 1000, -1000}, 30, 6, 5461},
                 {{0, 0, 40, 40}, 30, 0, 1},
                 {{0, 0, 60, 60}, 30, 1, 5},
                 {{0, 0, 42.42f, 10}, 30, 0, 1},
                 {{0, 0, 10, 42.44f}, 30, 1, 5},
                 {{0, 0, 3000, 3000}, 10, 8, 87381},
                 {{5, 5, 5, 5}, 1, 0, 1}};
    for (const auto& c : cases)
    {
        // No row expects -7, so a depth left unwritten fails the test.
        int depth = -7;
        EXPECT_EQ(ComputeTreeSize(c.minDistance, &c.area, &depth), c.nodeCount) << c.area.z << " " << c.minDistance;
        EXPECT_EQ(depth, c.depth) << c.area.z << " " << c.minDistance;
    }
}

TEST(ComputeTreeSize, SecondFormWritesTheFinalTotalAndDepth)
{
    const float4 area = make_float4(0, 0, 100, 100);
    int total = 0;
    int depth = 0;
    EXPECT_EQ(ComputeTreeSize(10, &area, &total, &depth), 85);
    EXPECT_EQ(total, 85);
    EXPECT_EQ(depth, 3);
}

TEST(ComputeTreeSize, FindsNoTreeForAMinimumDistanceBelowOneOrAnAreaTooDeep)
{
    // A side of 1e9 at distance 1 would need 30 halvings, and an infinite side never gets small
    // enough.
    const struct
    {
        float4 area;
        int minDistance;
    } cases[] = {{{0, 0, 100, 100}, 0}, {{0, 0, 100, 100}, -3}, {{0, 0, 1e9f, 10}, 1}, {{0, 0, INFINITY, 1}, 5}};
    for (const auto& c : cases)
    {
        int depth = 0;
        EXPECT_EQ(ComputeTreeSize(c.minDistance, &c.area, &depth), 0);
        EXPECT_EQ(depth, -1);
    }
}
} // namespace
