/*
 * Checks the building blocks of the quadtree: the geometry of sectors, the distance bound used to
 * rule out rectangles, the making and deleting of nodes, and the count of slots. A node's two
 * corners may come in any order on either axis, and sector numbers follow the corners rather than
 * the coordinates: 0 touches topLeft, 3 touches botRight, 1 has the x of botRight and 2 the y of
 * botRight. GetSector and GetSectorBounds must agree on this numbering, so one test feeds the
 * result of the second into the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "QuadTree.h"
#include "TreeFixtures.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
struct SectorCase
{
    const char* what;
    float2 topLeft;
    float2 botRight;
    float2 point;
    int sector;
};

void PrintTo(const SectorCase& c, std::ostream* os)
{
    *os << c.what;
}

// Runs one case per border, edge and orientation, and also requires that a valid point prints
// nothing.
class SectorOfAPoint : public testing::TestWithParam<SectorCase>
{
};

TEST_P(SectorOfAPoint, GoesToTheLowestSectorThatHoldsIt)
{
    const SectorCase& c = GetParam();
    CaptureStdout();
    EXPECT_EQ(GetSector(c.point, c.topLeft, c.botRight), c.sector) << c.what;
    EXPECT_EQ(GetCapturedStdout(), "");
}

// A point on a shared border belongs to the lower of the sectors that touch it, so (5, 2) goes to
// 0, (7, 5) to 1 and the midpoint to 0. The outer edges belong to the node as well. With x
// reversed, (8, 2) is in sector 0 because topLeft.x is 10.
INSTANTIATE_TEST_SUITE_P(
    BordersEdgesAndOrientations, SectorOfAPoint,
    testing::Values(SectorCase{"border 0/1", {0, 0}, {10, 10}, {5, 2}, 0},
                    SectorCase{"border 0/2", {0, 0}, {10, 10}, {2, 5}, 0},
                    SectorCase{"border 1/3", {0, 0}, {10, 10}, {7, 5}, 1},
                    SectorCase{"border 2/3", {0, 0}, {10, 10}, {5, 7}, 2},
                    SectorCase{"midpoint", {0, 0}, {10, 10}, {5, 5}, 0},
                    SectorCase{"outer edge of sector 1", {0, 0}, {10, 10}, {10, 2}, 1},
                    SectorCase{"outer edge of sector 2", {0, 0}, {10, 10}, {0, 7}, 2},
                    SectorCase{"far corner", {0, 0}, {10, 10}, {10, 10}, 3},
                    SectorCase{"reversed x: quarter at topLeft", {10, 0}, {0, 10}, {8, 2}, 0},
                    SectorCase{"reversed x: quarter at botRight", {10, 0}, {0, 10}, {2, 8}, 3},
                    SectorCase{"reversed x: quarter at (botRight.x, topLeft.y)", {10, 0}, {0, 10}, {2, 2}, 1},
                    SectorCase{"reversed x: quarter at (topLeft.x, botRight.y)", {10, 0}, {0, 10}, {8, 8}, 2},
                    SectorCase{"both axes reversed", {10, 10}, {0, 0}, {9, 9}, 0}));

TEST(GetSector, PointOutsideTheNodeIsInNoSectorAndSaysSo)
{
    CaptureStdout();
    EXPECT_EQ(GetSector(make_float2(11, 5), make_float2(0, 0), make_float2(10, 10)), kNoSector);
    EXPECT_EQ(GetCapturedStdout(), "position 11.000000 5.000000 not in boundary tL 0.000000 0.000000, bR 10.000000 "
                                   "10.000000 Error.\n");
}

TEST(GetSectorBounds, EachSectorsRectangleHoldsOnlyThatSectorsPoints)
{
    const float2 orientations[][2] = {{{0, 0}, {10, 6}}, {{10, 0}, {0, 6}}, {{0, 6}, {10, 0}}, {{10, 6}, {0, 0}}};
    for (const auto& corners : orientations)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            float2 first{};
            float2 second{};
            GetSectorBounds(corners[0], corners[1], sector, &first, &second);
            // The centre touches no border, so the rule for ties cannot hide a wrong rectangle.
            // For corners (10, 0) and (0, 6), sector 1 runs from (5, 0) to (0, 3) and its centre
            // is (2.5, 1.5).
            const float2 inside = make_float2((first.x + second.x) / 2, (first.y + second.y) / 2);
            EXPECT_EQ(GetSector(inside, corners[0], corners[1]), sector);
            // The corners may come in descending order, hence the absolute values. Each side is
            // half of the parent's 10 by 6.
            EXPECT_EQ(std::abs(first.x - second.x), 5.0f);
            EXPECT_EQ(std::abs(first.y - second.y), 3.0f);
        }
    }
}

TEST(GetSectorBounds, KeepsTheParentsOrientation)
{
    float2 first{};
    float2 second{};
    // The x axis is reversed here, so sector 0 must run from 10 down to 5, not from 5 up to 10.
    GetSectorBounds(make_float2(10, 0), make_float2(0, 10), 0, &first, &second);
    EXPECT_EQ(first.x, 10.0f);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_EQ(second.x, 5.0f);
    EXPECT_EQ(second.y, 5.0f);
    GetSectorBounds(make_float2(10, 0), make_float2(0, 10), 3, &first, &second);
    EXPECT_EQ(second.x, 0.0f);
    EXPECT_EQ(second.y, 10.0f);
}

TEST(GetSectorBounds, InvalidSectorSaysSoAndChangesNeitherCorner)
{
    // Four different values make a write to either corner, or a swap, visible.
    float2 first = make_float2(-1, -2);
    float2 second = make_float2(-3, -4);
    CaptureStdout();
    GetSectorBounds(make_float2(0, 0), make_float2(10, 10), 4, &first, &second);
    EXPECT_EQ(GetCapturedStdout(), "The given sector is higher than 3, hence invalid. \n");
    EXPECT_EQ(first.x, -1.0f);
    EXPECT_EQ(first.y, -2.0f);
    EXPECT_EQ(second.x, -3.0f);
    EXPECT_EQ(second.y, -4.0f);
}

// A bound that is too large would rule out rectangles that hold a nearer point, while one that is
// too small only costs time. The expected values cut each axis gap to whole units, and beyond a
// corner they equal the smaller gap. For (30, 40) the gaps are 20 and 30, so the bound is 20
// although the true distance is about 36. For (-0.5, 20) the gap of 0.5 is cut to 0.
TEST(DistanceToRect, IsAWholeUnitLowerBoundOfTheTrueDistance)
{
    const struct
    {
        float2 p;
        int distance;
    } cases[] = {{{5, 5}, 0},         {{10, 3}, 0},        {{12.7f, 5}, 2},  {{5, -2.7f}, 2},
                 {{13.5f, 12.2f}, 2}, {{-3.5f, -2.2f}, 2}, {{-0.5f, 20}, 0}, {{30, 40}, 20}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(DistanceToRect(c.p, make_float2(10, 10), make_float2(0, 0)), c.distance) << c.p.x << " " << c.p.y;
    }
}

// Flat arrays hold records rather than pointers, so an empty slot there has no null to show and
// must be recognised by its zero position.
TEST(QuadNode, DefaultNodeReadsAsAnEmptySlot)
{
    const quadNode node;
    EXPECT_EQ(node.pos.x, 0.0f);
    EXPECT_EQ(node.pos.y, 0.0f);
    EXPECT_EQ(node.botRight.x, 0.0f);
    EXPECT_TRUE(IsLeaf(&node));
    EXPECT_EQ(node.flag, 1);
}

TEST(CreateNode, StoresTheFilledNodeInItsSlot)
{
    std::vector<quadNode*> nodes(5, nullptr);
    quadNode* made = CreateNode(nodes.data(), make_float2(3, 4), make_float2(10, 0), make_float2(0, 10), 2);
    ASSERT_EQ(nodes[2], made);
    EXPECT_EQ(made->pos.x, 3.0f);
    EXPECT_EQ(made->topLeft.x, 10.0f);
    EXPECT_EQ(made->botRight.y, 10.0f);
    EXPECT_TRUE(IsLeaf(made));
    EXPECT_EQ(made->flag, 1);
    // The plain vector of pointers does not release what its slots point to, so the test has to.
    delete made;
}

TEST(CreateNodeInArray, OverwritesTheRecordInPlace)
{
    std::vector<quadNode> flat(5);
    // A stale child link is planted first, to show that making a node here clears the links of the
    // old record.
    flat[3].children[1] = &flat[0];
    quadNode* base = flat.data();
    EXPECT_EQ(CreateNodeInArray(&base, make_float2(1, 2), make_float2(0, 0), make_float2(4, 4), 3), &flat[3]);
    EXPECT_EQ(flat[3].pos.y, 2.0f);
    EXPECT_TRUE(IsLeaf(&flat[3]));
}

TEST(DeleteSubtree, ReleasesEveryDescendantAndKeepsTheNode)
{
    HostTree tree(3, make_float2(0, 0), make_float2(64, 64), make_float2(10, 10));
    std::mt19937 random(7);
    GrowRandomLevels(tree, 3, random);
    // Without this check a tree that never grew would pass the test without anything being
    // deleted.
    ASSERT_FALSE(IsLeaf(tree.Root()));
    DeleteSubtree(&tree.nodes[0]);
    EXPECT_TRUE(IsLeaf(tree.Root()));
    EXPECT_EQ(tree.Root()->pos.x, 10.0f);
}

TEST(TotalNodeCount, CountsTheSlotsOfEveryLevelUpToTheGivenOne)
{
    // The sum 1 + 4 + 16 + ... up to a level is (4^(level + 1) - 1) / 3, so level 2 gives 63 / 3 =
    // 21.
    const int expected[] = {1, 5, 21, 85, 341, 1365, 5461, 21845, 87381, 349525, 1398101, 5592405};
    for (int level = 0; level < 12; ++level)
    {
        EXPECT_EQ(TotalNodeCount(level), expected[level]);
    }
    // The count for the level above is also the first slot of a level, so the root's level needs 0
    // here.
    EXPECT_EQ(TotalNodeCount(-1), 0);
    // This equals (4^16 - 1) / 3. One more level would give about 5.7 billion, which a 32-bit int
    // cannot hold.
    EXPECT_EQ(TotalNodeCount(kDeepestLevel), 1431655765);
}
} // namespace
