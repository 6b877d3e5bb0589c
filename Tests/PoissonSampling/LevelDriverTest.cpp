#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "PoissonSampling.h"
#include "SamplingFixtures.h"

using fenwold::cuda::LaunchRecord;
using fenwold::cuda::LaunchRecorder;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
struct LevelRow
{
    int level;
    unsigned blockSize;
    unsigned grid;
    int count;
    int chunks;
};

// The launch table of the level driver, levels 1 to 9 of a depth-10 tree.
const LevelRow kLevels[] = {{1, 1, 1, 1, 1},       {2, 4, 1, 4, 1},        {3, 16, 1, 16, 1},
                            {4, 32, 2, 64, 1},     {5, 32, 8, 256, 1},     {6, 32, 32, 1024, 1},
                            {7, 32, 128, 4096, 1}, {8, 32, 512, 16384, 1}, {9, 32, 2048, 16384, 4}};

class LevelDriver : public OnDevice
{
};

// Without tries only the root's point goes down, so a depth-10 tree is cheap to grow.
TEST_F(LevelDriver, LaunchesEveryLevelAndDownloadChunkOfADepthTenTree)
{
    LaunchRecorder recorder;
    std::vector<float> xy;
    ASSERT_EQ(SamplePoissonDisk(&xy, 1, 0, make_float4(0, 0, 1400, 1400)), kSamplingDone);
    EXPECT_EQ(xy.size(), 2u);
    const std::vector<LaunchRecord> launches = recorder.launches();
    size_t next = 0;
    ASSERT_GE(launches.size(), 3u);
    EXPECT_EQ(launches[next].kernel, "Setup_rand");
    EXPECT_EQ(launches[next].grid.x, 8192u);
    EXPECT_EQ(launches[next++].integerArguments[1], 1398101);
    EXPECT_EQ(launches[next++].kernel, "InitNode");
    EXPECT_THAT(launches[next++].integerArguments, ElementsAre(1, 0, 0, 1, 5));
    for (const LevelRow& row : kLevels)
    {
        for (int chunk = 0; chunk < row.chunks; ++chunk)
        {
            for (int sector = 0; sector < 4; ++sector)
            {
                ASSERT_LT(next, launches.size());
                const LaunchRecord& launch = launches[next++];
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
} // namespace
