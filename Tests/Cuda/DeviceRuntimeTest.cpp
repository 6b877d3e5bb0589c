/*
 * Runs small kernels that print or allocate and compares the result with exact text, counts and
 * byte totals. Device printf output is held back until the host synchronises, copies or resets, so
 * a test keeps stdout captured until one of those calls has run. The allocating kernels free
 * nothing: blocks stay counted in the device memory counters until a reset empties the heap. For
 * that reason the tests that exhaust the heap more than once reset the device between the rounds.
 */
#include "DeviceFixture.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CudaLayer/DeviceCode.h"

using namespace fenwold::cuda;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
constexpr int printBlocks = 64;
constexpr int printThreads = 32;

__global__ void printLines()
{
    printf("block %03d thread %02d says %s\n", blockIdx.x, threadIdx.x, "a line long enough to be torn apart");
}

__global__ void printHello()
{
    printf("from the device\n");
}

__global__ void printKilobytes()
{
    // The number is padded to 1023 characters and the newline makes 1024, so 1024 of these lines
    // fill one mebibyte exactly.
    printf("%1023d\n", threadIdx.x);
}

__global__ void takeBlocks(void** blocks, int capacity, int* taken)
{
    int count = 0;
    // Stops at the first null or when the array is full, so the count is the number of blocks
    // obtained and the array is not overrun.
    while (count < capacity)
    {
        void* block = malloc(64);
        if (block == nullptr)
        {
            break;
        }
        // Touches the last of the 64 bytes, so a block shorter than requested would be written
        // past its end.
        static_cast<char*>(block)[63] = 1;
        blocks[count++] = block;
    }
    *taken = count;
}

__global__ void takeOneBlockEach(void** blocks)
{
    // Gives each thread its own slot: with 32 threads per block, thread 5 of block 2 gets 2 * 32 +
    // 5 = 69.
    const int index = blockIdx.x * blockDim.x + threadIdx.x;
    blocks[index] = malloc(64);
    if (blocks[index] != nullptr)
    {
        *static_cast<int*>(blocks[index]) = index;
    }
}

class DeviceRuntime : public DeviceTest
{
protected:
    int blocksUntilExhausted()
    {
        // More slots than the 131072 blocks of the largest heap filled here, so the heap ends the
        // kernel's loop and not the array.
        std::vector<void*> blocks(200000);
        // A count of -1 coming back means that the kernel did not run, which differs from a heap
        // that gave no block.
        int taken = -1;
        TEST_LAUNCH(1, 1, takeBlocks, blocks.data(), static_cast<int>(blocks.size()), &taken);
        return taken;
    }
};

TEST_F(DeviceRuntime, PrintfIsHeldUntilSynchronisationAndHostPrintfIsNot)
{
    CaptureStdout();
    printf("host before\n");
    TEST_LAUNCH(1, 1, printHello);
    printf("host after\n");
    EXPECT_EQ(GetCapturedStdout(), "host before\nhost after\n");
    CaptureStdout();
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(), "from the device\n");
}

TEST_F(DeviceRuntime, PrintfLinesFromManyThreadsComeOutWhole)
{
    CaptureStdout();
    TEST_LAUNCH(printBlocks, printThreads, printLines);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    std::istringstream output(GetCapturedStdout());

    std::set<std::string> expected;
    for (int b = 0; b < printBlocks; ++b)
    {
        for (int t = 0; t < printThreads; ++t)
        {
            char line[128];
            std::snprintf(line, sizeof line, "block %03d thread %02d says a line long enough to be torn apart", b, t);
            expected.insert(line);
        }
    }
    // A multiset keeps duplicates, so a line printed twice raises the size above the expected 2048
    // instead of vanishing.
    std::multiset<std::string> seen;
    for (std::string line; std::getline(output, line);)
    {
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), expected.begin(), expected.end()));
}

TEST_F(DeviceRuntime, PrintfOutputIsWrittenByCopiesAndResetsToo)
{
    int value = 0;
    int* onDevice = nullptr;
    ASSERT_EQ(cudaMalloc(&onDevice, sizeof value), cudaSuccess);
    CaptureStdout();
    TEST_LAUNCH(1, 1, printHello);
    // The copy has to bring out the first line and the reset the second; no call to
    // cudaDeviceSynchronize is made here.
    ASSERT_EQ(cudaMemcpy(&value, onDevice, sizeof value, cudaMemcpyDeviceToHost), cudaSuccess);
    TEST_LAUNCH(1, 1, printHello);
    ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(), "from the device\nfrom the device\n");
}

TEST_F(DeviceRuntime, PrintfKeepsAtMostOneMebibyteOfWholeLines)
{
    CaptureStdout();
    // 2048 threads print 1024 bytes each, two mebibytes in all, so half of the lines must be
    // dropped.
    TEST_LAUNCH(2, 1024, printKilobytes);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    const std::string output = GetCapturedStdout();
    EXPECT_EQ(output.size(), 1024u * 1024u);
    EXPECT_EQ(output.back(), '\n');
}

TEST_F(DeviceRuntime, DeviceMallocReturnsNullPastTheLimitAndTheResetGivesItBack)
{
    ASSERT_EQ(cudaDeviceSetLimit(cudaLimitMallocHeapSize, 64 * 100), cudaSuccess);
    EXPECT_EQ(blocksUntilExhausted(), 100);
    EXPECT_EQ(deviceMemoryCounters().heapBytes, 6400u);
    // The limit is fixed while blocks are allocated; the same call succeeds further down, straight
    // after a reset.
    EXPECT_EQ(cudaDeviceSetLimit(cudaLimitMallocHeapSize, 64 * 200), cudaErrorInvalidValue) << "the heap is in use";

    ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
    EXPECT_EQ(deviceMemoryCounters().heapBytes, 0u);
    EXPECT_EQ(blocksUntilExhausted(), (8 << 20) / 64) << "the reset restores the default limit";
    ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
    ASSERT_EQ(cudaDeviceSetLimit(cudaLimitMallocHeapSize, 64 * 50), cudaSuccess);
    EXPECT_EQ(blocksUntilExhausted(), 50);
}

TEST_F(DeviceRuntime, DeviceMallocCountsAgainstTheDeviceCapacity)
{
    void* allocation = nullptr;
    ASSERT_EQ(cudaMalloc(&allocation, 1000), cudaSuccess);
    // The host allocation takes 1000 of the 1640 bytes and leaves room for ten blocks, long before
    // the heap limit is reached.
    setDeviceCapacity(1000 + 64 * 10);
    ASSERT_EQ(cudaDeviceSetLimit(cudaLimitMallocHeapSize, 1000000000), cudaSuccess);
    EXPECT_EQ(blocksUntilExhausted(), 10);
    EXPECT_EQ(deviceMemoryCounters().peakBytes, 1000u + 640u);
}

TEST_F(DeviceRuntime, ConcurrentDeviceMallocsGetDistinctBlocks)
{
    constexpr int threads = 256 * 32;
    std::vector<void*> blocks(threads);
    TEST_LAUNCH(256, 32, takeOneBlockEach, blocks.data());
    for (int i = 0; i < threads; ++i)
    {
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(*static_cast<int*>(blocks[i]), i);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 16, 0u);
    }
    // 8192 blocks of 64 bytes are 524288 bytes, well inside the default heap of 8 MiB.
    EXPECT_EQ(deviceMemoryCounters().heapBytes, threads * 64u);
}

TEST_F(DeviceRuntime, OutsideALaunchMallocIsTheCRunTimes)
{
    void* block = malloc(32);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(deviceMemoryCounters().heapBytes, 0u);
    free(block);
}

TEST_F(DeviceRuntime, OnlyTheHeapLimitCanBeSet)
{
    EXPECT_EQ(cudaDeviceSetLimit(cudaLimitStackSize, 4096), cudaErrorUnsupportedLimit);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnsupportedLimit);
}
} // namespace
