/*
 * Records the kernel launches of whole sampling runs and checks how the levels of the tree are
 * divided among launches and threads. The first test compares every launch of a depth-10 tree with
 * a table, from the random setup through the sampling levels to the download chunks. The second
 * rebuilds, from a launch's integer arguments, which thread grows which node, places the nodes on
 * the level's grid and looks for close neighbours on different threads. Both rely on the argument
 * order: offset third, parent count fourth, slot count fifth and sector sixth.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "PoissonSampling.h"
#include "SamplingFixtures.h"

using fenwold::cuda::LaunchRecord;
using fenwold::cuda::LaunchRecorder;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
// One level's expected launches. There are 4^(level-1) parents on the level above, split into
// chunks of count parents, and each chunk is launched once per sector.
struct LevelRow
{
    int level;
    unsigned blockSize;
    // Sized for the whole level rather than for one chunk: level 9 has 2048 * 32 = 65536 threads
    // although a launch covers 16384 parents.
    unsigned grid;
    int count;
    int chunks;
};

// The launch table of the level driver, levels 1 to 9 of a depth-10 tree.
const LevelRow kLevels[] = {{1, 1, 1, 1, 1},       {2, 4, 1, 4, 1},        {3, 16, 1, 16, 1},
                            {4, 32, 2, 64, 1},     {5, 32, 8, 256, 1},     {6, 32, 32, 1024, 1},
                            {7, 32, 128, 4096, 1}, {8, 32, 512, 16384, 1}, {9, 32, 2048, 16384, 4}};

class LevelDriver : public DeviceTest
{
};

// Without tries only the root's point goes down, so a depth-10 tree is cheap to grow.
TEST_F(LevelDriver, LaunchesEveryLevelAndDownloadChunkOfADepthTenTree)
{
    LaunchRecorder recorder;
    std::vector<float> xy;
    // A side of 1400 with minimum distance 1 gives depth 10, hence the 1398101 = 1 + 4 + ... +
    // 4^10 slots expected below.
    ASSERT_EQ(SamplePoissonDisk(&xy, 1, 0, make_float4(0, 0, 1400, 1400)), kSamplingDone);
    EXPECT_EQ(xy.size(), 2u);
    const std::vector<LaunchRecord> launches = recorder.launches();
    size_t next = 0;
    ASSERT_GE(launches.size(), 3u);
    EXPECT_EQ(launches[next].kernel, "Setup_rand");
    EXPECT_EQ(launches[next].grid.x, 8192u);
    EXPECT_EQ(launches[next++].integerArguments[1], 1398101);
    EXPECT_EQ(launches[next++].kernel, "InitNode");
    // The root's launch has no sector: offset 0, one node and the 5 slots of levels 0 and 1.
    EXPECT_THAT(launches[next++].integerArguments, ElementsAre(1, 0, 0, 1, 5));
    for (const LevelRow& row : kLevels)
    {
        for (int chunk = 0; chunk < row.chunks; ++chunk)
        {
            for (int sector = 0; sector < 4; ++sector)
            {
                ASSERT_LT(next, launches.size());
                const LaunchRecord& launch = launches[next++];
                // TotalNodeCount(level - 1) is the first slot of the level, and each parent takes
                // four slots. Chunk 1 of level 9 starts at 87381 + 4 * 16384 = 152917.
                const int offset = TotalNodeCount(row.level - 1) + chunk * 4 * row.count;
                EXPECT_EQ(launch.kernel, "cuda_SampleThrow");
                EXPECT_EQ(launch.grid.x, row.grid) << "level " << row.level;
                EXPECT_EQ(launch.block.x, row.blockSize) << "level " << row.level;
                EXPECT_THAT(launch.integerArguments,
                            ElementsAre(1, 0, offset, row.count, TotalNodeCount(row.level + 1), sector))
                    << "level " << row.level << " chunk " << chunk;
            }
        }
    }
    // The 349525 slots above the deepest level are cut into 6 chunks of about 58254.17, with the
    // bounds rounded down: the third ends at 174762.
    const long long downloads[][2] = {{0, 58254},       {58254, 116508},  {116508, 174762},
                                      {174762, 233016}, {233016, 291270}, {291270, 349525}};
    ASSERT_EQ(launches.size(), next + 6);
    for (const auto& chunk : downloads)
    {
        EXPECT_EQ(launches[next].kernel, "MoveMemoryToArray");
        EXPECT_EQ(launches[next].grid.x, 2048u);
        EXPECT_THAT(launches[next++].integerArguments, ElementsAreArray({chunk[0], chunk[1], 87381LL}));
    }
}

// The nodes that one sampling launch grows, by the thread that grows them: a sector launch's thread t takes slot
// offset + 4i + sector for its indices i; a line launch's thread t the line t of count x count parents.
std::vector<std::vector<int>> SlotsByThread(const LaunchRecord& launch)
{
    const std::vector<long long>& a = launch.integerArguments;
    const int offset = static_cast<int>(a[2]);
    const int count = static_cast<int>(a[3]);
    const int sector = static_cast<int>(a[5]);
    const int threads = static_cast<int>(launch.grid.x * launch.block.x);
    std::vector<std::vector<int>> slots(static_cast<size_t>(threads));
    // Interleaves the bits of column and row, the column taking the even places: column 3, row 1
    // gives 0111, index 7.
    const auto parentIndex = [](int column, int row)
    {
        int index = 0;
        for (int bit = 0; bit < 15; ++bit)
        {
            index |= ((column >> bit) & 1) << (2 * bit) | ((row >> bit) & 1) << (2 * bit + 1);
        }
        return index;
    };
    for (int t = 0; t < threads; ++t)
    {
        // Seven arguments mark a line launch. A non-zero last one makes each thread walk along a
        // row, zero along a column; threads from count on get no nodes.
        if (a.size() == 7)
        {
            for (int step = 0; t < count && step < count; ++step)
            {
                const int parent = a[6] != 0 ? parentIndex(step, t) : parentIndex(t, step);
                slots[static_cast<size_t>(t)].push_back(offset + 4 * parent + sector);
            }
            continue;
        }
        // In a level 2 launch with offset 5, thread 2 of sector 3 takes slot 5 + 4*2 + 3 = 16.
        for (int i = t; i < count; i += threads)
        {
            slots[static_cast<size_t>(t)].push_back(offset + 4 * i + sector);
        }
    }
    return slots;
}

// Column and row of a slot within its level.
std::pair<int, int> GridPlace(int slot, int level)
{
    // Undoes the interleaving: slot 16 on level 2 has index 11 = 1011 in binary, whose even bits
    // give column 1 and odd bits row 3.
    const int index = slot - TotalNodeCount(level - 1);
    int column = 0;
    int row = 0;
    for (int bit = 0; bit < 15; ++bit)
    {
        column |= ((index >> (2 * bit)) & 1) << bit;
        row |= ((index >> (2 * bit + 1)) & 1) << bit;
    }
    return {column, row};
}

// Threads of one launch do not see each other's new points: two nodes that lie closer than the minimum distance
// must never be grown by two threads of one launch. On a strip the sector launches would.
TEST_F(LevelDriver, NoLaunchGrowsTwoNodesCloserThanTheMinimumDistanceOnSeparateThreads)
{
    const struct
    {
        float4 area;
        int minDistance;
    } cases[] = {{{0, 0, 2000, 2000}, 30}, {{0, 300, 5000, 0}, 15}, {{0, 0, 150, 3000}, 10}, {{0, 0, 2000, 1000}, 30}};
    for (const auto& c : cases)
    {
        LaunchRecorder recorder;
        std::vector<float> xy;
        ASSERT_EQ(SamplePoissonDisk(&xy, c.minDistance, 30, c.area), kSamplingDone);
        int sampling = 0;
        for (const LaunchRecord& launch : recorder.launches())
        {
            // Skips the other kernels as well as the root's launch, whose five arguments name no
            // sector and which grows a single node.
            if (launch.kernel != "cuda_SampleThrow" || launch.integerArguments.size() < 6)
            {
                continue;
            }
            ++sampling;
            const int slotCount = static_cast<int>(launch.integerArguments[4]);
            int level = 0;
            // The slot count reaches one level below the nodes being grown: 21 slots cover levels
            // 0 to 2, so the launch works on level 1.
            while (TotalNodeCount(level + 1) < slotCount)
            {
                ++level;
            }
            // abs is needed because an area may run backwards, as the second one does in y.
            const float width = std::abs(c.area.z - c.area.x) / static_cast<float>(1 << level);
            const float height = std::abs(c.area.w - c.area.y) / static_cast<float>(1 << level);
            // Bounds the neighbour search. With cells 9.375 high and a distance of 15, reachY is 1
            // + 1 = 2, since cells two rows apart are still only 9.375 away from each other.
            const int reachX = static_cast<int>(c.minDistance / width) + 1;
            const int reachY = static_cast<int>(c.minDistance / height) + 1;
            std::map<std::pair<int, int>, size_t> grower;
            const std::vector<std::vector<int>> slots = SlotsByThread(launch);
            for (size_t t = 0; t < slots.size(); ++t)
            {
                for (const int slot : slots[t])
                {
                    grower[GridPlace(slot, level)] = t;
                }
            }
            for (const auto& [place, thread] : grower)
            {
                for (int dx = -reachX; dx <= reachX; ++dx)
                {
                    for (int dy = -reachY; dy <= reachY; ++dy)
                    {
                        // Cells dx columns apart have |dx| - 1 whole cells between them. Nodes of
                        // one sector are at least two cells apart on an axis where they differ, so
                        // a single cell must span the minimum distance, which a strip's short side
                        // fails to do. Taking the larger of the two gaps never overstates the true
                        // distance, so no close pair is missed.
                        const float gap = std::max((std::abs(dx) - 1) * width, (std::abs(dy) - 1) * height);
                        const auto other = grower.find({place.first + dx, place.second + dy});
                        if (gap < static_cast<float>(c.minDistance) && other != grower.end())
                        {
                            ASSERT_EQ(other->second, thread)
                                << "level " << level << " nodes " << place.first << "," << place.second << " and "
                                << other->first.first << "," << other->first.second;
                        }
                    }
                }
            }
        }
        // Makes sure the filter above let launches of more than one level through, as four sector
        // launches could come from a single level.
        EXPECT_GT(sampling, 4);
    }
}
} // namespace
