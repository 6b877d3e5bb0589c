/*
 * Splits one sampling call into separately callable stages over two device arrays: a random state
 * per node and a table of node pointers. The constructor sizes the tree, and that node count sets
 * the size of both arrays. SetUp must run first, then GrowLevel from level 0 upwards without gaps,
 * then DownloadAndRelease. GrowLevel and DownloadAndRelease wait for the device before returning,
 * so a timer around either includes the kernel work and not just the launch.
 */
#include "StagedCall.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "GpuAssert.h"
#include "SamplingPipeline.h"

#define CHECK(call) GpuAssert((call), __FILE__, __LINE__)
#define BENCH_LAUNCH(grid, block, Kernel, ...)                                                                         \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)

StagedCall::StagedCall(float4 area, int minDistance, int tries) : area(area), minDistance(minDistance), tries(tries)
{
    nodeCount = ComputeTreeSize(minDistance, &area, &depth);
}

void StagedCall::SetUp()
{
    CHECK(cudaSetDevice(0));
    CHECK(cudaMalloc(&states, static_cast<size_t>(nodeCount) * sizeof(curandStateXORWOW)));
    // Blocks of 64 threads, held between 1 and 8192 blocks: 100 nodes give 1 block, 6400 give 100.
    // The states must be filled before InitNode receives them.
    BENCH_LAUNCH(std::max(1, std::min(8192, nodeCount / 64)), 64, Setup_rand, states, static_cast<int>(time(nullptr)),
                 nodeCount);
    CHECK(cudaGetLastError());
    CHECK(cudaDeviceSynchronize());
    srand(static_cast<unsigned>(time(nullptr)));
    CHECK(cudaMalloc(&nodes, static_cast<size_t>(nodeCount) * sizeof(quadNode*)));
    CHECK(cudaMemset(nodes, 0, static_cast<size_t>(nodeCount) * sizeof(quadNode*)));
    cudaDeviceSetLimit(cudaLimitMallocHeapSize, 1000000000);
    BENCH_LAUNCH(1, 1, InitNode, nodes, make_float2(area.x, area.y), make_float2(area.z, area.w), states);
    CHECK(cudaGetLastError());
    CHECK(cudaDeviceSynchronize());
}

// Blocks of 1, 4, 16 threads, then 32 threads in 2, 8, 32, ... blocks: a level's launches cover its 4^level nodes.
void StagedCall::GrowLevel(int level)
{
    if (level == 0)
    {
        BENCH_LAUNCH(1, 1, cuda_SampleThrow, minDistance, tries, nodes, 0, 1, states, 5);
        CHECK(cudaDeviceSynchronize());
        CHECK(cudaGetLastError());
        return;
    }
    const int levelNodes = 1 << (2 * level);
    const int blockSize = std::min(32, levelNodes / 4);
    const int blockCount = levelNodes / 4 / blockSize;
    const int slots = TotalNodeCount(level + 1);
    const int chunks = slots < TotalNodeCount(9) ? 1 : slots / TotalNodeCount(9);
    // Node slots per chunk, a quarter for each sector. At level 4 with one chunk, 2 blocks of 32
    // threads give a span of 256 and 64 slots per sector.
    const int span = blockSize * blockCount * 4 / chunks;
    for (int chunk = 0; chunk < chunks; ++chunk)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            BENCH_LAUNCH(std::min(2048, blockCount), blockSize, cuda_SampleThrow, minDistance, tries, nodes,
                         TotalNodeCount(level - 1) + chunk * span, span / 4, states, slots, sector);
        }
    }
    CHECK(cudaGetLastError());
    CHECK(cudaDeviceSynchronize());
}

void StagedCall::DownloadAndRelease(std::vector<float>* outXY)
{
    std::unique_ptr<quadNode, decltype(&free)> hostCopy(
        static_cast<quadNode*>(malloc(static_cast<size_t>(nodeCount) * sizeof(quadNode))), &free);
    CHECK(cudaGetLastError());
    CHECK(cudaDeviceSynchronize());
    DownloadTree(nodes, hostCopy.get(), depth, nodeCount);
    CollectLeafPoints(hostCopy.get(), outXY, depth);
    hostCopy.reset();
    CHECK(cudaFree(nodes));
    CHECK(cudaFree(states));
    // The reset destroys whatever is left on the device, so it follows the download and both
    // frees. SetUp has to run again before another level is grown.
    CHECK(cudaDeviceReset());
}
