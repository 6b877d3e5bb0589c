/*
 * Checks how a launch spreads a kernel over its grid and blocks, and how refused, injected and
 * thrown failures reach the host. The kernels leave traces in host memory, such as counts, indices
 * or flags, which the tests read straight after TEST_LAUNCH returns. A refused launch shows up
 * only in cudaGetLastError, whose query also clears it, whereas an exception in a kernel fails
 * later calls until the device is reset. Other tests set the number of workers to fix the order of
 * execution or to require that blocks overlap.
 */
#include "DeviceFixture.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace fenwold::cuda;

namespace
{
__global__ void markEachIndex(int* hits, int count)
{
    // Each thread starts at its own linear id and strides by the total thread count. With 3 blocks
    // of 32, thread 5 of block 1 visits 37, 133, 229 and so on, so no two threads share an index.
    for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < count; i += gridDim.x * blockDim.x)
    {
        // Adding instead of storing 1 makes a second visit show up as 2.
        hits[i] += 1;
    }
}

__global__ void writeLinearId(int* ids)
{
    // x runs fastest, then y, then z. In a 3 x 2 x 2 grid, block (1, 1, 1) becomes (1 * 2 + 1) * 3
    // + 1 = 10.
    const int block = (blockIdx.z * gridDim.y + blockIdx.y) * gridDim.x + blockIdx.x;
    const int thread = (threadIdx.z * blockDim.y + threadIdx.y) * blockDim.x + threadIdx.x;
    const int threadsPerBlock = blockDim.x * blockDim.y * blockDim.z;
    ids[block * threadsPerBlock + thread] += block * threadsPerBlock + thread + 1;
}

__global__ void setFlag(int* flag)
{
    // Just the last thread along x writes, so there is no race, and a set flag shows that the
    // launch got as far as its highest index.
    if (blockIdx.x == gridDim.x - 1 && threadIdx.x == blockDim.x - 1)
    {
        *flag = 1;
    }
}

// The two kernels called tag share a name and differ in parameters, so a launch has to pick the
// overload from the argument types.
__global__ void tag(int* marker, int value, bool extra)
{
    if (blockIdx.x == 0 && threadIdx.x == 0)
    {
        *marker = extra ? value : -value;
    }
}

__global__ void tag(int* marker, int value, long long offset, float scale, unsigned char bias)
{
    *marker = static_cast<int>(value + offset + bias + scale);
}

class Launch : public DeviceTest
{
protected:
    std::vector<int> runMarkEach(dim3 grid, dim3 block, int count)
    {
        std::vector<int> hits(count, 0);
        TEST_LAUNCH(grid, block, markEachIndex, hits.data(), count);
        return hits;
    }
};

TEST_F(Launch, GridStrideKernelCoversEveryIndexOnce)
{
    struct Case
    {
        unsigned int blocks;
        unsigned int threads;
        int count;
    };
    // Covers a single thread, more threads than elements, and several strides. In the last case
    // 65536 threads share 200000 elements: ids below 3392 make four visits, the others three.
    const Case cases[] = {{1, 1, 100}, {3, 32, 1000}, {64, 64, 1000}, {2048, 32, 16384}, {2048, 32, 200000}};
    for (const Case& c : cases)
    {
        const std::vector<int> hits = runMarkEach(c.blocks, c.threads, c.count);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), c.count) << c.blocks << " x " << c.threads;
        EXPECT_EQ(cudaGetLastError(), cudaSuccess);
    }
}

TEST_F(Launch, EveryThreadOfAThreeDimensionalGridRunsOnceWithItsIndices)
{
    const dim3 grid(3, 2, 2);
    const dim3 block(4, 2, 3);
    // The grid has 3 * 2 * 2 = 12 blocks of 4 * 2 * 3 = 24 threads. Each adds its id plus one, so
    // a slot left at 0 was not visited, even the first.
    std::vector<int> ids(12 * 24, 0);
    TEST_LAUNCH(grid, block, writeLinearId, ids.data());
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(ids[i], static_cast<int>(i) + 1) << i;
    }
}

TEST_F(Launch, ABadConfigurationDoesNotRunAndFailsAtTheErrorQuery)
{
    struct Case
    {
        const char* what;
        dim3 grid;
        dim3 block;
    };
    // Each entry breaks one rule. In the second, every axis is small but 16 * 16 * 8 = 2048
    // exceeds the 1024 threads a block may have; in the fourth, a single zero axis is enough.
    const Case cases[] = {
        {"1025 threads", dim3(1), dim3(1025)},
        {"2048 threads in three axes", dim3(1), dim3(16, 16, 8)},
        {"zero grid", dim3(0), dim3(32)},
        {"zero grid axis", dim3(4, 0), dim3(32)},
        {"zero block", dim3(1), dim3(0)},
        {"block z above 64", dim3(1), dim3(1, 1, 65)},
        {"grid y above 65535", dim3(1, 65536), dim3(1)},
    };
    for (const Case& c : cases)
    {
        int flag = 0;
        TEST_LAUNCH(c.grid, c.block, setFlag, &flag);
        EXPECT_EQ(flag, 0) << c.what;
        // The refusal must not appear here: synchronising succeeds and the error waits for the
        // query, which returns it once and then reports success.
        EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess) << c.what;
        EXPECT_EQ(cudaGetLastError(), cudaErrorInvalidConfiguration) << c.what;
        EXPECT_EQ(cudaGetLastError(), cudaSuccess) << c.what;
    }
    int flag = 0;
    TEST_LAUNCH(1, 1024, setFlag, &flag);
    EXPECT_EQ(flag, 1) << "1024 threads is allowed";
}

TEST_F(Launch, AnInjectedLaunchFailureSkipsTheKernelAndReachesTheErrorQuery)
{
    // The launches are counted from here, so the first runs and the second is the one that fails.
    failCall(RuntimeApi::Launch, 2, cudaErrorLaunchOutOfResources);
    int first = 0;
    int second = 0;
    TEST_LAUNCH(1, 1, setFlag, &first);
    TEST_LAUNCH(1, 1, setFlag, &second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(cudaGetLastError(), cudaErrorLaunchOutOfResources);
}

TEST_F(Launch, RecordsNameConfigurationAndIntegerArgumentsOfOverloadedKernels)
{
    int marker = 0;
    LaunchRecorder recorder;
    TEST_LAUNCH(dim3(2), dim3(32), tag, &marker, 5, true);
    EXPECT_EQ(marker, 5);
    TEST_LAUNCH(1, 1, tag, &marker, 7, 100LL, 0.5f, static_cast<unsigned char>(3));
    // 7 + 100 + 3 + 0.5 is 110.5, which the cast cuts to 110. The record lists the three integers
    // but neither the pointer nor the float.
    EXPECT_EQ(marker, 110);
    TEST_LAUNCH(0, 1, tag, &marker, 9, false);

    const std::vector<LaunchRecord> launches = recorder.launches();
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0].kernel, "tag");
    EXPECT_EQ(launches[0].grid.x, 2u);
    EXPECT_EQ(launches[0].block.x, 32u);
    EXPECT_EQ(launches[0].integerArguments, (std::vector<long long>{5, 1}));
    EXPECT_EQ(launches[1].integerArguments, (std::vector<long long>{7, 100, 3}));
    EXPECT_EQ(launches[2].grid.x, 0u) << "a refused launch is recorded too";
    EXPECT_EQ(launches[2].integerArguments, (std::vector<long long>{9, 0}));
}

TEST_F(Launch, ArgumentsAreCopiedOnceAtTheLaunch)
{
    int evaluations = 0;
    std::vector<int> hits(64, 0);
    // The comma expression counts its own evaluations; if the argument were evaluated again for
    // each block or thread, the count would exceed 1.
    TEST_LAUNCH(4, 16, markEachIndex, hits.data(), (++evaluations, 64));
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), 64);
}

std::vector<std::pair<unsigned int, unsigned int>>* order = nullptr;

// Appends to a shared vector without a lock, which is only valid while a single worker runs the
// launch.
__global__ void appendOrder()
{
    order->emplace_back(blockIdx.x, threadIdx.x);
}

TEST_F(Launch, OneWorkerRunsBlocksAndThreadsInOrder)
{
    setWorkerCount(1);
    EXPECT_EQ(workerCount(), 1u);
    std::vector<std::pair<unsigned int, unsigned int>> seen;
    order = &seen;
    TEST_LAUNCH(40, 3, appendOrder);
    order = nullptr;
    ASSERT_EQ(seen.size(), 120u);
    for (unsigned int i = 0; i < seen.size(); ++i)
    {
        // Threads of a block finish before the next block begins: entry 7 must be block 2, thread
        // 1.
        EXPECT_EQ(seen[i], std::make_pair(i / 3, i % 3));
    }
}

std::atomic<int> arrived{0};

__global__ void meetOtherBlock(int* met)
{
    arrived.fetch_add(1);
    // The deadline turns blocks run one after another into a failed check instead of an endless
    // wait: the first block would give up and store 0.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (arrived.load() < 2 && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::yield();
    }
    met[blockIdx.x] = arrived.load() >= 2;
}

TEST_F(Launch, BlocksRunAtTheSameTimeOnSeveralWorkers)
{
    setWorkerCount(2);
    // The counter is global, so it must start at zero again or an earlier run would satisfy the
    // wait.
    arrived = 0;
    int met[2] = {0, 0};
    TEST_LAUNCH(2, 1, meetOtherBlock, met);
    EXPECT_EQ(met[0], 1);
    EXPECT_EQ(met[1], 1);
}

constexpr int hostThreadWork = 5000;

TEST_F(Launch, LaunchesAndCopiesFromSeveralHostThreadsAreSerialised)
{
    constexpr int threads = 4;
    std::vector<std::thread> hosts;
    // Each host thread writes only its own element, so the counts need no lock; they are read
    // after the joins.
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t)
    {
        hosts.emplace_back(
            [t, &failures]
            {
                const int count = hostThreadWork;
                int* hits = nullptr;
                if (cudaMalloc(&hits, count * sizeof(int)) != cudaSuccess)
                {
                    ++failures[t];
                    return;
                }
                for (int round = 0; round < 10; ++round)
                {
                    cudaMemset(hits, 0, count * sizeof(int));
                    // The grid size differs per host thread, from 8 to 11 blocks, so a
                    // configuration mixed up between threads could leave elements unmarked or
                    // marked twice.
                    TEST_LAUNCH(8 + t, 64, markEachIndex, hits, count);
                    std::vector<int> back(count);
                    cudaMemcpy(back.data(), hits, count * sizeof(int), cudaMemcpyDeviceToHost);
                    failures[t] += static_cast<int>(count - std::count(back.begin(), back.end(), 1));
                    failures[t] += cudaGetLastError() != cudaSuccess;
                }
                cudaFree(hits);
            });
    }
    for (std::thread& host : hosts)
    {
        host.join();
    }
    EXPECT_EQ(failures, std::vector<int>(threads, 0));
}

__global__ void failInBlockThree(int* ran)
{
    if (blockIdx.x == 3)
    {
        throw std::runtime_error("device fault");
    }
    ran[blockIdx.x] = 1;
}

TEST_F(Launch, AKernelThatFailsFailsEveryCallUntilTheReset)
{
    int ran[8] = {};
    TEST_LAUNCH(8, 1, failInBlockThree, ran);
    EXPECT_EQ(cudaDeviceSynchronize(), cudaErrorLaunchFailure);
    EXPECT_EQ(cudaGetLastError(), cudaErrorLaunchFailure);
    void* memory = nullptr;
    // The failure sticks to the device: even an unrelated allocation is refused until the reset.
    EXPECT_EQ(cudaMalloc(&memory, 8), cudaErrorLaunchFailure);
    EXPECT_EQ(cudaDeviceReset(), cudaSuccess);
    cudaGetLastError();
    EXPECT_EQ(cudaMalloc(&memory, 8), cudaSuccess);
}

__global__ void callHostApi(cudaError_t* result)
{
    void* memory = nullptr;
    *result = cudaMalloc(&memory, 8);
}

TEST_F(Launch, KernelCodeMayNotCallTheHostApi)
{
    cudaError_t result = cudaSuccess;
    TEST_LAUNCH(1, 1, callHostApi, &result);
    // The refusal comes back only as the return value inside the kernel; the launch itself counts
    // as successful.
    EXPECT_EQ(result, cudaErrorNotPermitted);
    EXPECT_EQ(cudaGetLastError(), cudaSuccess) << "the kernel's failure is not the host thread's";
}
} // namespace
