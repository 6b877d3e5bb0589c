/*
 * Checks that the two searches that start at a node's slot, HasPointNear and HasListedPointNear,
 * give the same answer as HasPointWithin, which gets only the slot array. One seeded generator
 * drives first the growth of the tree and then the queries, so a failing case can be repeated. A
 * small tree built by hand adds answers that can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <random>

#include "QuadTree.h"
#include "TreeFixtures.h"

namespace
{
class KernelSearchInAGrownTree : public testing::TestWithParam<RandomTreeCase>
{
};

// Candidates inside the nodes of every level, at radii from a unit to two deepest cells: the kernel's tests must answer
// what the search of HasPointWithin answers.
TEST_P(KernelSearchInAGrownTree, DecidesAsTheSearchDoes)
{
    const RandomTreeCase& c = GetParam();
    // The first corner has the high y and the second the low y, so the searches also have to cope
    // with a reversed axis.
    HostTree tree(c.depth, make_float2(0, c.side), make_float2(c.side, 0), make_float2(c.side / 3, c.side / 4));
    std::mt19937 random(c.seed);
    GrowRandomLevels(tree, c.depth, random);
    const float deepestCell = c.side / static_cast<float>(1 << c.depth);
    // For side 200 and depth 4 the deepest cell is 12.5 wide, which gives whole radii from 1 to
    // 26.
    std::uniform_int_distribution<int> radius(1, static_cast<int>(2 * deepestCell) + 1);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    int near = 0;
    int decided = 0;
    // Slots are numbered level by level, so this bound stops before the nodes of the deepest
    // level.
    for (int slot = 0; slot < TotalNodeCount(c.depth - 1); ++slot)
    {
        const quadNode* node = tree.nodes[static_cast<size_t>(slot)];
        if (node == nullptr)
        {
            continue;
        }
        for (int query = 0; query < 6; ++query)
        {
            const float u = share(random);
            const float v = share(random);
            const float2 p = make_float2(node->topLeft.x + u * (node->botRight.x - node->topLeft.x),
                                         node->topLeft.y + v * (node->botRight.y - node->topLeft.y));
            const float r = static_cast<float>(radius(random));
            const bool expected = HasPointWithin(tree.Slots(), p, r);
            ASSERT_EQ(HasPointNear(tree.Slots(), slot, p, r), expected) << "slot " << slot << " r " << r;
            ASSERT_EQ(HasListedPointNear(tree.Slots(), slot, p, r), expected) << "slot " << slot << " r " << r;
            near += expected;
            ++decided;
        }
    }
    // Agreement proves little if nearly all answers are alike, so yes and no must each make up
    // about a tenth or more.
    EXPECT_GT(near, decided / 10);
    EXPECT_LT(near, decided - decided / 10);
}

INSTANTIATE_TEST_SUITE_P(Trees, KernelSearchInAGrownTree,
                         testing::Values(RandomTreeCase{4, 200, 1}, RandomTreeCase{6, 2000, 2},
                                         RandomTreeCase{7, 3000, 3}, RandomTreeCase{5, 256, 4}));

// A candidate on a point: both find it at any radius; a grown node without a child holds its own point.
TEST(KernelSearch, FindsTheGrownNodesOwnPointWhenItHasNoChild)
{
    HostTree tree(2, make_float2(0, 0), make_float2(100, 100), make_float2(30, 40));
    for (const float r : {1.0f, 5.0f})
    {
        EXPECT_TRUE(HasPointNear(tree.Slots(), 0, make_float2(30, 40.5f), r));
        EXPECT_TRUE(HasListedPointNear(tree.Slots(), 0, make_float2(30, 40.5f), r));
    }
    // The only point is 50 units away, since the offsets are 40 and 30.
    EXPECT_FALSE(HasListedPointNear(tree.Slots(), 0, make_float2(70, 70), 5));
}
} // namespace
