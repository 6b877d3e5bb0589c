/*
 * Checks FindNearest and HasPointWithin on both forms of a tree: the array of slot pointers and
 * the flat array of records. FindNearest takes its third argument as a starting bound and lowers
 * it when it finds a nearer point, so the tests watch that value as well as the return code. A
 * return of 1 means that the search ran to its end, even if nothing nearer was found, and 0 that
 * it gave up. Random trees are compared with a brute-force scan, and small trees pin the edge
 * cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <limits>

#include "QuadTree.h"
#include "TreeFixtures.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
class NearestPointInARandomTree : public testing::TestWithParam<RandomTreeCase>
{
};

// Queries inside and around the area, near and far from the points; both arrangements must find what looking at
// every node finds, with any start that lies above it.
TEST_P(NearestPointInARandomTree, MatchesBruteForceInBothArrangements)
{
    const RandomTreeCase& c = GetParam();
    HostTree tree(c.depth, make_float2(c.side, 100), make_float2(100, c.side), make_float2(100 + c.side / 3, 120));
    std::mt19937 random(c.seed);
    GrowRandomLevels(tree, c.depth, random);
    std::vector<quadNode> flat = FlatCopy(tree);
    // The area starts at 100 on both axes, so this range lets queries fall up to 10 units outside
    // it on each side.
    std::uniform_real_distribution<float> coordinate(90, c.side + 10);
    for (int query = 0; query < 300; ++query)
    {
        const float2 p = make_float2(coordinate(random), coordinate(random));
        const float expected = NearestByBruteForce(tree, p);
        // The starts run from barely above the answer, where almost everything can be ruled out by
        // distance, to the largest float, where nothing can at first.
        for (const float start : {expected + 0.5f, expected + 40.0f, std::numeric_limits<float>::max()})
        {
            float slotBest = start;
            float flatBest = start;
            CaptureStdout();
            EXPECT_EQ(FindNearest(tree.Slots(), p, &slotBest), 1);
            EXPECT_EQ(FindNearest(flat.data(), p, &flatBest), 1);
            EXPECT_EQ(GetCapturedStdout(), "");
            // A search from outside the root rectangle does not look at the points, so brute force
            // is no measure there. The two forms must still agree with each other.
            if (IsInRect(p, tree.Root()->topLeft, tree.Root()->botRight))
            {
                EXPECT_EQ(slotBest, expected) << p.x << " " << p.y;
            }
            EXPECT_EQ(flatBest, slotBest) << p.x << " " << p.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, NearestPointInARandomTree,
                         testing::Values(RandomTreeCase{1, 164, 1}, RandomTreeCase{3, 140, 2},
                                         RandomTreeCase{5, 180, 3}, RandomTreeCase{6, 200, 4},
                                         RandomTreeCase{6, 1124, 5}));

TEST(FindNearest, PointOutsideTheRootListsNothing)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(9, 9));
    float best = 4.0f;
    // The point (9, 9) is only 2 units away and would beat the bound of 4. The bound stays because
    // the query lies outside the root, and HasPointWithin says no at radius 3 for the same reason.
    EXPECT_EQ(FindNearest(tree.Slots(), make_float2(11, 9), &best), 1);
    EXPECT_EQ(best, 4.0f);
    EXPECT_FALSE(HasPointWithin(tree.Slots(), make_float2(11, 9), 3.0f));
}

TEST(FindNearest, RootAloneIsMeasured)
{
    HostTree tree(0, make_float2(0, 0), make_float2(10, 10), make_float2(3, 4));
    float best = 100.0f;
    EXPECT_EQ(FindNearest(tree.Slots(), make_float2(0, 0), &best), 1);
    EXPECT_EQ(best, 5.0f);
}

TEST(FindNearest, MidpointOfANodeWithFourChildrenSearchesEveryChild)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(1, 1));
    // GetSector assigns the midpoint (5, 5) to sector 0, whose point (1, 1) is about 5.66 away.
    // The nearest point, (5.5, 5.5), lies in sector 3 at about 0.71, so following a single sector
    // would miss it.
    for (const float2 p : {make_float2(1, 1), make_float2(9, 1), make_float2(1, 9), make_float2(5.5f, 5.5f)})
    {
        ASSERT_TRUE(InsertQuad(tree.Slots(), p, 0, 5));
    }
    float best = 100.0f;
    EXPECT_EQ(FindNearest(tree.Slots(), make_float2(5, 5), &best), 1);
    EXPECT_FLOAT_EQ(best, std::sqrt(0.5f));
}

TEST(HasPointWithin, PointExactlyAtTheDistanceCounts)
{
    HostTree tree(0, make_float2(0, 0), make_float2(10, 10), make_float2(3, 4));
    std::vector<quadNode> flat = FlatCopy(tree);
    // The offsets 3 and 4 give a distance of exactly 5, so radius 5 tests the inclusive limit and
    // 4.5 lies just below it.
    for (const float r : {5.0f, 5.5f})
    {
        EXPECT_TRUE(HasPointWithin(tree.Slots(), make_float2(0, 0), r));
        EXPECT_TRUE(HasPointWithin(flat.data(), make_float2(0, 0), r));
    }
    EXPECT_FALSE(HasPointWithin(tree.Slots(), make_float2(0, 0), 4.5f));
    EXPECT_FALSE(HasPointWithin(flat.data(), make_float2(0, 0), 4.5f));
}

// Children that all cover their parent's rectangle make the descent stack grow by three a level until the search
// stops. The slot array reaches slot 4^14, so it lives in reserved pages that are only touched where nodes are.
TEST(FindNearest, DescentThatOutgrowsItsStackStopsWithTheStartingValue)
{
    constexpr int kLevels = 14;
    const size_t slotCount = static_cast<size_t>(TotalNodeCount(kLevels));
    // Anonymous pages read as zero, so every slot that is not written below is a null pointer
    // without any clearing.
    void* memory = mmap(nullptr, slotCount * sizeof(quadNode*), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    quadNode** nodes = static_cast<quadNode**>(memory);
    // The vector gets its full size here because the slots and child links keep addresses of its
    // elements, which a later reallocation would leave dangling.
    std::vector<quadNode> overlapping(4 * kLevels + 1,
                                      quadNode(make_float2(90, 90), make_float2(0, 0), make_float2(100, 100)));
    int slot = 0;
    nodes[0] = &overlapping[0];
    for (int level = 0; level < kLevels - 1; ++level)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            quadNode* child = &overlapping[4 * level + sector + 1];
            nodes[slot]->children[sector] = child;
            // Each child is entered both in its parent's links and in its own slot, so the two
            // ways of reaching it agree. The children of slot 1, for example, are records 5 to 8
            // and go into slots 5 to 8.
            nodes[4 * slot + sector + 1] = child;
        }
        // Only the child in sector 0 gets children of its own. Taking one node off the stack and
        // putting four on leaves three more per level.
        slot = 4 * slot + 1;
    }
    // The query (1, 1) lies inside every rectangle, so no node can be ruled out by distance, while
    // all points sit at (90, 90), about 126 units away. The bound of 11 therefore has to survive.
    float best = 11.0f;
    CaptureStdout();
    EXPECT_EQ(FindNearest(nodes, make_float2(1, 1), &best), 0);
    EXPECT_FALSE(HasPointWithin(nodes, make_float2(1, 1), 10.0f));
    EXPECT_EQ(GetCapturedStdout(), "stack overflow in FindNearest.\nstack overflow in FindNearest.\nStack overflow!\n");
    EXPECT_EQ(best, 11.0f);
    munmap(memory, slotCount * sizeof(quadNode*));
}
} // namespace
