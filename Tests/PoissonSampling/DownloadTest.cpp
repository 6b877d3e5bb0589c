/*
 * Checks how a device tree held as one pointer per slot is copied into a flat host array of
 * quadNode records, and how the points of the deepest level are then read from that array. Slots
 * are numbered level by level, the children of slot s being 4s+1 to 4s+4, so a record's index
 * fixes its place in the tree. The device tests fill slots, download them and compare records,
 * links and recorded kernel launches. The plain tests run the chunk bounds and the point
 * collection on host data alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "SamplingFixtures.h"
#include "SamplingPipeline.h"

using fenwold::cuda::LaunchRecorder;
using testing::ElementsAre;

namespace
{
class Download : public DeviceTest
{
};

const float2 kOrigin = make_float2(0, 0);

TEST_F(Download, CopiesEveryNodeAndLinksChildrenToTheirOwnRecords)
{
    // Depth 2 has 1 + 4 + 16 = 21 slots. Slot 3's children are 4*3+1 = 13 to 16, which sets the
    // bounds of the loop below.
    DeviceSlots slots(21);
    slots.Make(0, make_float2(60, 60), kOrigin, make_float2(80, 80));
    slots.Make(1, make_float2(10, 10), kOrigin, make_float2(40, 40));
    slots.Make(3, make_float2(20, 60), make_float2(0, 40), make_float2(40, 80));
    slots.Make(5, make_float2(5, 5), kOrigin, make_float2(20, 20));
    slots.Make(8, make_float2(25, 25), make_float2(20, 20), make_float2(40, 40));
    for (int slot = 13; slot <= 16; ++slot)
    {
        slots.Make(slot, make_float2(static_cast<float>(slot), 70), make_float2(0, 40), make_float2(40, 80));
    }
    const std::vector<quadNode> flat = slots.Download(2);
    // The root's first link must lead to record 1, so one record before it is record 0 of the
    // array the links address. Comparing with this base checks the links without assuming where
    // that array lies.
    const quadNode* base = flat[0].children[0] - 1;
    EXPECT_THAT(flat[0].children, ElementsAre(base + 1, nullptr, base + 3, nullptr));
    EXPECT_THAT(flat[1].children, ElementsAre(base + 5, nullptr, nullptr, base + 8));
    EXPECT_THAT(flat[3].children, ElementsAre(base + 13, base + 14, base + 15, base + 16));
    EXPECT_EQ(flat[3].pos.y, 60.0f);
    EXPECT_EQ(flat[3].topLeft.y, 40.0f);
    EXPECT_EQ(flat[14].pos.x, 14.0f);
    for (const int empty : {2, 4, 6, 7, 9, 10, 11, 12, 17, 20})
    {
        EXPECT_EQ(flat[empty].pos.x, 0.0f) << empty;
        EXPECT_EQ(flat[empty].pos.y, 0.0f) << empty;
        EXPECT_TRUE(IsLeaf(&flat[empty])) << empty;
    }
    // Slots 5 to 20 form the deepest level, so the points in slots 0, 1 and 3 are left out.
    std::vector<float> xy;
    CollectLeafPoints(flat.data(), &xy, 2);
    EXPECT_THAT(xy, ElementsAre(5, 5, 25, 25, 13, 70, 14, 70, 15, 70, 16, 70));
}

TEST_F(Download, TreeOfDepthZeroIsItsRoot)
{
    DeviceSlots slots(1);
    slots.Make(0, make_float2(3, 4), kOrigin, make_float2(10, 10));
    LaunchRecorder recorder;
    const std::vector<quadNode> flat = slots.Download(0);
    ASSERT_EQ(recorder.launches().size(), 1u);
    EXPECT_EQ(recorder.launches()[0].grid.x, 1u);
    EXPECT_EQ(flat[0].pos.y, 4.0f);
    std::vector<float> xy;
    CollectLeafPoints(flat.data(), &xy, 0);
    EXPECT_THAT(xy, ElementsAre(3, 4));
}

TEST_F(Download, LargeTreesComeInChunks)
{
    // Each launch lists its first slot, its end slot and the first slot of the level above the
    // deepest. At depth 9 there are 87381 slots above the deepest level, more than the 2048 * 32 =
    // 65536 threads of one launch, so two launches split them at 43690.
    const struct
    {
        int depth;
        std::vector<std::vector<long long>> launches;
    } cases[] = {{7, {{0, 5461, 1365}}}, {8, {{0, 21845, 5461}}}, {9, {{0, 43690, 21845}, {43690, 87381, 21845}}}};
    for (const auto& c : cases)
    {
        const int slotCount = TotalNodeCount(c.depth);
        quadNode** nodes = nullptr;
        ASSERT_EQ(cudaMalloc(&nodes, slotCount * sizeof(quadNode*)), cudaSuccess);
        // Null pointers in the slots are enough here, because only the launches are compared and
        // not the records.
        ASSERT_EQ(cudaMemset(nodes, 0, slotCount * sizeof(quadNode*)), cudaSuccess);
        std::vector<quadNode> flat(static_cast<size_t>(slotCount));
        LaunchRecorder recorder;
        DownloadTree(nodes, flat.data(), c.depth, slotCount);
        std::vector<std::vector<long long>> launches;
        for (const fenwold::cuda::LaunchRecord& launch : recorder.launches())
        {
            EXPECT_EQ(launch.grid.x, 2048u);
            EXPECT_EQ(launch.block.x, 32u);
            launches.push_back(launch.integerArguments);
        }
        EXPECT_EQ(launches, c.launches) << "depth " << c.depth;
        ASSERT_EQ(cudaFree(nodes), cudaSuccess);
    }
}

// Depths 8 to 11 keep their single-precision chunk bounds; from depth 13 on those fall short of the last slot or run
// past it, and the chunks must still cover every slot once.
TEST(DownloadChunk, ChunksCoverEverySlotAboveTheDeepestLevelOnce)
{
    for (int depth = 8; depth <= kDeepestLevel; ++depth)
    {
        const int to = TotalNodeCount(depth - 1);
        // Rounds up: at depth 10, 349525 slots give 6 chunks of about 58254.17 slots.
        const int chunks = (to + 65535) / 65536;
        const float chunkSlots = static_cast<float>(to) / static_cast<float>(chunks);
        int covered = 0;
        for (int chunk = 0; chunk < chunks; ++chunk)
        {
            int from = -1;
            int end = -1;
            DownloadChunk(chunk, chunks, to, &from, &end);
            // Starting where the previous chunk ended rules out gaps as well as overlaps.
            EXPECT_EQ(from, covered) << "depth " << depth << " chunk " << chunk;
            EXPECT_LE(from, end);
            if (depth <= 11)
            {
                EXPECT_EQ(from, static_cast<int>(static_cast<float>(chunk) * chunkSlots));
                EXPECT_EQ(end, static_cast<int>(static_cast<float>(chunk + 1) * chunkSlots));
            }
            covered = end;
        }
        EXPECT_EQ(covered, to) << "depth " << depth;
    }
}

TEST(CollectLeafPoints, TakesEveryDeepestRecordWithAPointInSlotOrder)
{
    std::vector<quadNode> flat(5);
    flat[0].pos = make_float2(9, 9);
    flat[1].pos = make_float2(0, 5);
    flat[3].pos = make_float2(2, 0);
    // The 42 must survive, as points are appended. One non-zero coordinate is enough to count as a
    // point; only (0, 0) means none.
    std::vector<float> xy = {42};
    CollectLeafPoints(flat.data(), &xy, 1);
    EXPECT_THAT(xy, ElementsAre(42, 0, 5, 2, 0));
}
} // namespace
