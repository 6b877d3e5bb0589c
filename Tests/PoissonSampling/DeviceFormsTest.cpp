/*
 * Runs the quadtree's insertion, sector lookup and search inside kernels and checks their results
 * from the host. Small kernels wrap the shared functions and return results through pointers,
 * since a kernel has no return value. The trees and results lie in host memory, whose addresses
 * are passed straight to the kernels. A launch may still be running when it returns, so each test
 * synchronises before it reads anything. Nodes made by kernels come from the device heap and must
 * not be deleted like host nodes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "DeviceFixture.h"
#include "QuadTree.h"
#include "TreeFixtures.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
__global__ void InsertOnDevice(quadNode** nodes, float2 point, int start, int slots, bool* added)
{
    *added = InsertQuad(nodes, point, start, slots, NodeHeap::Device);
}

__global__ void SectorOnDevice(float2 point, float2 topLeft, float2 botRight, int* sector)
{
    *sector = GetSector(point, topLeft, botRight);
}

// Thread t grows the level-2 node in slot 5 + t as the sampling step does, searching the whole tree after every
// insertion.
__global__ void GrowAndSearchOnDevice(quadNode** nodes, int slots, float2 query, float* found)
{
    // Thread number across all blocks. In the launch of 16 blocks of one thread, block 7 gives 7 *
    // 1 + 0 = 7, and so slot 12.
    const int thread = static_cast<int>(blockIdx.x * blockDim.x + threadIdx.x);
    const int slot = 5 + thread;
    int own = kNoSector;
    MigratePoint(nodes, &own, slot, slots, NodeHeap::Device);
    for (int sector = 0; sector < 4; ++sector)
    {
        float2 first{};
        float2 second{};
        GetSectorBounds(nodes[slot]->topLeft, nodes[slot]->botRight, sector, &first, &second);
        // The sector that took the node's own point already has its child.
        if (sector != own)
        {
            // The midpoint of the two bounds lies inside the sector whichever corners they are, so
            // the new point lands in that sector.
            InsertQuad(nodes, make_float2((first.x + second.x) / 2, (first.y + second.y) / 2), slot, slots,
                       NodeHeap::Device);
        }
        // Larger than any distance in the 64 by 64 square used below, whose diagonal is about
        // 90.5.
        float best = 1000.0f;
        FindNearest(nodes, query, &best);
        // Each thread has four places of its own, so 16 threads fill 64 values without writing to
        // the same one.
        found[4 * thread + sector] = best;
    }
}

class TreeOperationsOnDevice : public DeviceTest
{
};

TEST_F(TreeOperationsOnDevice, InsertionTakesNodesFromTheDeviceHeap)
{
    std::vector<quadNode*> nodes(5, nullptr);
    CreateNode(nodes.data(), make_float2(9, 9), make_float2(0, 0), make_float2(10, 10), 0);
    bool added = false;
    TEST_LAUNCH(1, 1, InsertOnDevice, nodes.data(), make_float2(2, 2), 0, 5, &added);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_TRUE(added);
    ASSERT_NE(nodes[1], nullptr);
    // The point (2, 2) is below the centre (5, 5) on both axes, which is sector 0; its node goes
    // to slot 4 * 0 + 0 + 1 = 1.
    EXPECT_EQ(nodes[0]->children[0], nodes[1]);
    EXPECT_EQ(nodes[1]->pos.x, 2.0f);
    EXPECT_EQ(fenwold::cuda::deviceMemoryCounters().heapBytes, sizeof(quadNode));
    // Only the root was created on the host; nodes[1] belongs to the device heap.
    delete nodes[0];
}

TEST_F(TreeOperationsOnDevice, ExhaustedHeapLeavesSlotAndLinkEmptyAndSaysSo)
{
    std::vector<quadNode*> nodes(5, nullptr);
    CreateNode(nodes.data(), make_float2(9, 9), make_float2(0, 0), make_float2(10, 10), 0);
    // Half a node's size leaves no room for even the first one.
    ASSERT_EQ(cudaDeviceSetLimit(cudaLimitMallocHeapSize, sizeof(quadNode) / 2), cudaSuccess);
    bool added = false;
    CaptureStdout();
    TEST_LAUNCH(1, 1, InsertOnDevice, nodes.data(), make_float2(2, 2), 0, 5, &added);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(), "Allocating new node failed.\n");
    // The result is true even without a node, so only the empty slot tells a caller that the
    // allocation failed.
    EXPECT_TRUE(added);
    EXPECT_EQ(nodes[1], nullptr);
    EXPECT_EQ(nodes[0]->children[0], nullptr);
    delete nodes[0];
}

TEST_F(TreeOperationsOnDevice, MessagesComeOutAtTheSynchronisation)
{
    int sector = -1;
    CaptureStdout();
    TEST_LAUNCH(1, 1, SectorOnDevice, make_float2(-1, 5), make_float2(0, 0), make_float2(10, 10), &sector);
    // Pushes out anything printed so far, so that a message written too early would show up in the
    // first capture.
    fflush(stdout);
    const std::string beforeSynchronising = GetCapturedStdout();
    CaptureStdout();
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(beforeSynchronising, "");
    EXPECT_EQ(GetCapturedStdout(), "position -1.000000 5.000000 not in boundary tL 0.000000 0.000000, bR 10.000000 "
                                   "10.000000 Error.\n");
    EXPECT_EQ(sector, kNoSector);
}

// Readers see each node either whole or not at all: every distance found is one to a real point. Once the launch is
// over, the search finds the nearest point.
TEST_F(TreeOperationsOnDevice, SearchesWhileOtherThreadsGrowTheirSubtreesSeeOnlyRealPoints)
{
    HostTree tree(3, make_float2(0, 0), make_float2(64, 64), make_float2(40, 24));
    std::mt19937 random(11);
    GrowRandomLevels(tree, 2, random);
    const float2 query = make_float2(31.3f, 33.9f);
    // No distance is negative, so a value that no thread wrote fails the checks below.
    std::vector<float> found(64, -1.0f);
    TEST_LAUNCH(16, 1, GrowAndSearchOnDevice, tree.Slots(), TotalNodeCount(3), query, found.data());
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    // The start value is allowed too, for a search that found nothing nearer.
    std::set<float> distances = {1000.0f};
    for (const quadNode* node : tree.nodes)
    {
        if (node != nullptr)
        {
            distances.insert(PointDistance(node->pos, query));
        }
    }
    const float nearest = NearestByBruteForce(tree, query);
    for (const float best : found)
    {
        // A search during growth may miss points not yet added, so it can end farther away than
        // the final nearest point but not closer.
        EXPECT_GE(best, nearest);
        EXPECT_TRUE(distances.count(best)) << best;
    }
    float afterwards = 1000.0f;
    EXPECT_EQ(FindNearest(tree.Slots(), query, &afterwards), 1);
    EXPECT_EQ(afterwards, nearest);
    // The nodes below slots 5 to 20 lie on the device heap. Their links are cleared before the
    // tree goes out of scope, so that nothing on the host reaches them through a parent.
    for (int slot = 5; slot < 21; ++slot)
    {
        for (quadNode*& child : tree.nodes[slot]->children)
        {
            child = nullptr;
        }
    }
}
} // namespace
