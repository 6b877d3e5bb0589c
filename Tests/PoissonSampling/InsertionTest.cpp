/*
 * Exercises the host-side insertion of points into a quadtree in its two storage forms. One form
 * works on an array of node pointers with an explicit slot count and allocates the nodes it adds;
 * the other writes records in place into a preallocated flat array reached through a pointer to
 * its base. In both, the child of slot s in sector k sits in slot 4s+1+k, where k grows by 1 for
 * the second half in x and by 2 for the second half in y. InsertQuad descends through existing
 * children, AddNode splits a single node, and MigratePoint copies a node's own point one level
 * down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuadTree.h"
#include "TreeFixtures.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Expected word for word from the pointer form as well as from the flat one.
const char* const kAddNodeMessage = "When adding new node, there was an error within InsertQuad - stack overflow or "
                                    "trying to make nodes smaller than 1 \n";

int CountNodes(const HostTree& tree)
{
    int count = 0;
    for (const quadNode* node : tree.nodes)
    {
        count += node != nullptr;
    }
    return count;
}

TEST(InsertQuad, MakesTheChildOfTheSectorWithTheSectorsCornersAndLinksIt)
{
    // The x axis runs from 10 down to 0 here. The halves are therefore told apart by direction
    // from topLeft: x = 2 lies past the middle 5, as does y = 8, which gives sector 3 and slot 4.
    HostTree tree(1, make_float2(10, 0), make_float2(0, 10), make_float2(9, 1));
    CaptureStdout();
    EXPECT_TRUE(InsertQuad(tree.Slots(), make_float2(2, 8), 0, 5));
    EXPECT_EQ(GetCapturedStdout(), "");
    quadNode* child = tree.nodes[4];
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(tree.Root()->children[3], child);
    EXPECT_EQ(child->pos.x, 2.0f);
    EXPECT_EQ(child->topLeft.x, 5.0f);
    EXPECT_EQ(child->topLeft.y, 5.0f);
    EXPECT_EQ(child->botRight.x, 0.0f);
    EXPECT_EQ(child->botRight.y, 10.0f);
}

TEST(InsertQuad, DescendsIntoExistingChildrenThatMayHaveChildren)
{
    HostTree tree(2, make_float2(0, 0), make_float2(10, 10), make_float2(9, 9));
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(2, 2), 0, 21));
    // Slot 1 exists and its children, 5 to 8, fit into 21 slots, so the search goes on inside
    // (0,0)-(5,5). The middle is 2.5, so (4,4) falls into sector 3, slot 4*1+1+3 = 8.
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(4, 4), 0, 21));
    EXPECT_EQ(tree.nodes[1]->pos.x, 2.0f);
    ASSERT_NE(tree.nodes[8], nullptr);
    EXPECT_EQ(tree.nodes[1]->children[3], tree.nodes[8]);
    EXPECT_EQ(tree.nodes[8]->topLeft.x, 2.5f);
    EXPECT_EQ(tree.nodes[8]->botRight.x, 5.0f);
}

TEST(InsertQuad, ReplacesAChildThatMayNotHaveChildren)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(9, 9));
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(2, 2), 0, 5));
    // With 5 slots, slot 1 has no room for children (the first would be slot 5), so the new point
    // takes the place of the old node and the count stays at 2.
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(3, 3), 0, 5));
    EXPECT_EQ(tree.nodes[1]->pos.x, 3.0f);
    EXPECT_EQ(tree.Root()->children[0], tree.nodes[1]);
    EXPECT_EQ(CountNodes(tree), 2);
}

// A slot array over records the caller owns, as over a downloaded copy: the replaced record is not the library's
// to release (AddressSanitizer reports an invalid free otherwise).
TEST(InsertQuad, ReplacesAChildItDidNotMakeWithoutReleasingIt)
{
    std::vector<quadNode> records(5);
    records[0] = quadNode(make_float2(9, 9), make_float2(0, 0), make_float2(10, 10));
    records[1] = quadNode(make_float2(2, 2), make_float2(0, 0), make_float2(5, 5));
    records[0].children[0] = &records[1];
    std::vector<quadNode*> slots = {&records[0], &records[1], nullptr, nullptr, nullptr};
    ASSERT_TRUE(InsertQuad(slots.data(), make_float2(3, 3), 0, 5));
    ASSERT_NE(slots[1], &records[1]);
    EXPECT_EQ(slots[1]->pos.x, 3.0f);
    EXPECT_EQ(records[1].pos.x, 2.0f) << "the caller's record is untouched";
    // The root's link now leads to the node InsertQuad allocated, so this call releases it. The
    // root record itself belongs to the vector.
    quadNode* root = &records[0];
    DeleteSubtree(&root);
}

TEST(InsertQuad, BorderBetweenSectorsTwoAndThreeGoesToSectorTwo)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(9, 1));
    // x = 5 is exactly the middle and y = 8 is in the second half, so the tie in x goes to the
    // first half: slot 3.
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(5, 8), 0, 5));
    EXPECT_NE(tree.nodes[3], nullptr);
    EXPECT_EQ(tree.nodes[4], nullptr);
}

TEST(InsertQuad, PointOutsideTheStartNodeChangesNothing)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(9, 1));
    CaptureStdout();
    EXPECT_TRUE(InsertQuad(tree.Slots(), make_float2(11, 5), 0, 5));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(CountNodes(tree), 1);
}

TEST(InsertQuad, StartSlotWhoseChildrenLieBeyondTheSlotCountSaysSo)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(9, 1));
    CaptureStdout();
    // The message names slot 4, the last child of slot 0, although the point itself would go to
    // slot 1. The call still returns true.
    EXPECT_TRUE(InsertQuad(tree.Slots(), make_float2(2, 2), 0, 3));
    EXPECT_EQ(GetCapturedStdout(), "The plugin is trying to add quad on index 4 out of bounds 3\n");
    EXPECT_EQ(CountNodes(tree), 1);
}

TEST(InsertQuad, SplitsEveryNodeWiderOrTallerThanOneUnit)
{
    // A side of exactly 1 does not allow a split, but one longer side is enough: 1 x 3 and 1.5 x
    // 0.5 both split.
    const struct
    {
        float2 botRight;
        bool splits;
    } cases[] = {{{1.0f, 1.0f}, false}, {{0.5f, 0.5f}, false}, {{1.0f, 3.0f}, true}, {{1.5f, 0.5f}, true}};
    for (const auto& c : cases)
    {
        HostTree tree(1, make_float2(0, 0), c.botRight, make_float2(0.1f, 0.1f));
        CaptureStdout();
        EXPECT_EQ(AddNode(tree.Slots(), make_float2(0.4f, 0.4f), 0, 5), c.splits);
        EXPECT_EQ(GetCapturedStdout(), c.splits ? "" : kAddNodeMessage);
        EXPECT_EQ(CountNodes(tree), c.splits ? 2 : 1) << c.botRight.x << " x " << c.botRight.y;
    }
}

TEST(MigratePoint, CopiesThePointOneLevelDownAndKeepsItInTheNode)
{
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(7, 2));
    int sector = -1;
    CaptureStdout();
    // x = 7 is past the middle and y = 2 is not, so the sector is 1 and the copy goes to slot 2.
    EXPECT_TRUE(MigratePoint(tree.Slots(), &sector, 0, 5));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(sector, 1);
    ASSERT_NE(tree.nodes[2], nullptr);
    EXPECT_EQ(tree.nodes[2]->pos.x, 7.0f);
    EXPECT_EQ(tree.nodes[2]->topLeft.x, 5.0f);
    EXPECT_EQ(tree.nodes[2]->botRight.y, 5.0f);
    EXPECT_EQ(tree.Root()->pos.x, 7.0f);
}

TEST(MigratePoint, NodeWithoutAPointIsLeftAlone)
{
    // A position of (0, 0) stands for "no point", so the call returns false and leaves the sector
    // argument at -1.
    HostTree tree(1, make_float2(0, 0), make_float2(10, 10), make_float2(0, 0));
    int sector = -1;
    CaptureStdout();
    EXPECT_FALSE(MigratePoint(tree.Slots(), &sector, 0, 5));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(sector, -1);
    EXPECT_EQ(CountNodes(tree), 1);
}

TEST(MigratePoint, SmallestNodeKeepsItsPointAndStillNamesItsSector)
{
    HostTree tree(1, make_float2(0, 0), make_float2(1, 1), make_float2(0.75f, 0.25f));
    int sector = -1;
    CaptureStdout();
    // Returns true even though no child was made; the caller learns of it only from the printed
    // message and the empty slot.
    EXPECT_TRUE(MigratePoint(tree.Slots(), &sector, 0, 5));
    EXPECT_EQ(GetCapturedStdout(), kAddNodeMessage);
    EXPECT_EQ(sector, 1);
    EXPECT_EQ(CountNodes(tree), 1);
}

TEST(FlatInsertQuad, WritesNewRecordsInPlaceFollowingExistingChildren)
{
    std::vector<quadNode> flat(21);
    flat[0] = quadNode(make_float2(9, 9), make_float2(0, 0), make_float2(10, 10));
    quadNode* base = flat.data();
    CaptureStdout();
    // No slot count is passed in this form, so the array must already be large enough for the
    // levels used: 21 records for slots 1 and 8.
    EXPECT_TRUE(InsertQuad(&base, make_float2(2, 2), 0));
    EXPECT_TRUE(InsertQuad(&base, make_float2(4, 4), 0));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(flat[0].children[0], &flat[1]);
    EXPECT_EQ(flat[1].children[3], &flat[8]);
    EXPECT_EQ(flat[8].pos.x, 4.0f);
    EXPECT_EQ(flat[8].topLeft.x, 2.5f);
}

TEST(FlatInsertQuad, PointOutsideSaysSoAndChangesNothing)
{
    std::vector<quadNode> flat(5);
    flat[0] = quadNode(make_float2(9, 9), make_float2(0, 0), make_float2(10, 10));
    quadNode* base = flat.data();
    CaptureStdout();
    // Unlike the pointer form, which stays silent, the flat form reports a point outside the root;
    // both return true.
    EXPECT_TRUE(InsertQuad(&base, make_float2(-1, 5), 0));
    EXPECT_EQ(GetCapturedStdout(), "point -1.000000 5.000000 not in boundary.\n");
    EXPECT_TRUE(IsLeaf(&flat[0]));
}

TEST(FlatMigratePoint, StartsAtTheRootAndLandsBelowTheFirstMissingChild)
{
    std::vector<quadNode> flat(21);
    quadNode* base = flat.data();
    flat[0] = quadNode(make_float2(9, 9), make_float2(0, 0), make_float2(10, 10));
    ASSERT_TRUE(InsertQuad(&base, make_float2(2, 2), 0));
    int sector = -1;
    // Node 1 covers (0,0)-(5,5), so its point (2,2) lies before the middle 2.5 on both axes:
    // sector 0, record 4*1+1 = 5.
    EXPECT_TRUE(MigratePoint(&base, &sector, 1));
    EXPECT_EQ(sector, 0);
    EXPECT_EQ(flat[1].children[0], &flat[5]);
    EXPECT_EQ(flat[5].pos.x, 2.0f);
    EXPECT_EQ(flat[1].pos.x, 2.0f);
}

TEST(FlatAddNode, ReportsASplitBelowOneUnit)
{
    std::vector<quadNode> flat(5);
    flat[0] = quadNode(make_float2(0.5f, 0.5f), make_float2(0, 0), make_float2(1, 1));
    quadNode* base = flat.data();
    CaptureStdout();
    EXPECT_FALSE(AddNode(&base, make_float2(0.2f, 0.2f)));
    EXPECT_EQ(GetCapturedStdout(), kAddNodeMessage);
}
} // namespace
