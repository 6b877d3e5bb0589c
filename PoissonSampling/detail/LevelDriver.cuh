#pragma once

// The host stages of a sampling call: sizing the tree, setting up the device, growing the levels, bringing the tree
// back and collecting its points.

int ComputeTreeSize(int minDistance, const float4* area, int* total, int* depth)
{
    *depth = 0;
    *total = TotalNodeCount(0);
    if (minDistance < 1)
    {
        *depth = -1;
        *total = 0;
        return 0;
    }
    const float minCellHalf = static_cast<float>(minDistance / std::sqrt(2.0));
    float half = Larger(AbsDifference(area->x, area->z), AbsDifference(area->y, area->w)) * 0.5f;
    while (half > minCellHalf)
    {
        half *= 0.5f;
        if (*depth == kDeepestLevel)
        {
            *depth = -1;
            *total = 0;
            return 0;
        }
        ++*depth;
        *total = TotalNodeCount(*depth);
    }
    return *total;
}

int ComputeTreeSize(int minDistance, const float4* area, int* depth)
{
    int total = 0;
    return ComputeTreeSize(minDistance, area, &total, depth);
}

void CollectLeafPoints(const quadNode* flat, std::vector<float>* outXY, int depth)
{
    const int first = TotalNodeCount(depth - 1);
    const int end = TotalNodeCount(depth);
    size_t points = 0;
    for (int i = first; i < end; ++i)
    {
        points += IsEmptyPoint(flat[i].pos) ? 0 : 1;
    }
    outXY->reserve(outXY->size() + 2 * points);
    for (int i = first; i < end; ++i)
    {
        if (!IsEmptyPoint(flat[i].pos))
        {
            outXY->push_back(flat[i].pos.x);
            outXY->push_back(flat[i].pos.y);
        }
    }
}

namespace
{
constexpr int kSetupBlockSize = 64;
constexpr int kSetupMaxBlocks = 8192;
constexpr size_t kDeviceHeapBytes = 1000000000;
constexpr int kMaxSamplingBlocks = 2048;
constexpr int kFirstChunkedSlotCount = 349525; // TotalNodeCount(9): levels from 8 on run in chunks
constexpr int kDownloadBlocks = 2048;
constexpr int kDownloadBlockSize = 32;
constexpr int kDownloadChunkSlots = 65536;
constexpr int kSingleDownloadLimit = 21845; // TotalNodeCount(7)

template <class T> void DeviceAllocate(T** pointer, size_t bytes, const char* file, int line)
{
    GpuAssert(cudaMalloc(reinterpret_cast<void**>(pointer), bytes), file, line);
}
} // namespace

void DownloadTree(quadNode** nodes, quadNode* hostCopy, int depth, int nodeCount)
{
    const size_t bytes = static_cast<size_t>(nodeCount) * sizeof(quadNode);
    quadNode* flat = nullptr;
    DeviceAllocate(&flat, bytes, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemset(flat, 0, bytes));
    CUDA_CHECK(cudaGetLastError());
    const int to = TotalNodeCount(depth - 1);
    const int limit = TotalNodeCount(depth - 2);
    if (depth == 0)
    {
        LAUNCH(1, 1, MoveMemoryToArray, nodes, flat);
    }
    else if (to < kSingleDownloadLimit)
    {
        LAUNCH(kDownloadBlocks, kDownloadBlockSize, MoveMemoryToArray, nodes, flat, 0, to, limit);
    }
    else
    {
        const int chunks = (to + kDownloadChunkSlots - 1) / kDownloadChunkSlots;
        const float chunkSlots = static_cast<float>(to) / static_cast<float>(chunks);
        for (int chunk = 0; chunk < chunks; ++chunk)
        {
            const int chunkFrom = TruncateToInt(static_cast<float>(chunk) * chunkSlots);
            const int chunkTo = TruncateToInt(static_cast<float>(chunk + 1) * chunkSlots);
            LAUNCH(kDownloadBlocks, kDownloadBlockSize, MoveMemoryToArray, nodes, flat, chunkFrom, chunkTo, limit);
            CUDA_CHECK(cudaDeviceSynchronize());
        }
    }
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
    CUDA_CHECK(cudaMemcpy(hostCopy, flat, bytes, cudaMemcpyDeviceToHost));
    CUDA_CHECK(cudaFree(flat));
}

namespace
{
// The device side of one sampling call.
struct DeviceTree
{
    curandStateXORWOW* states;
    quadNode** nodes;
    unsigned char* image;
    int depth;
    int nodeCount;
};

struct FreeDeleter
{
    void operator()(void* memory) const { free(memory); }
};

int RefuseSampling(int minDistance, const float4& area)
{
    if (minDistance < 1)
    {
        fprintf(stderr, "Poisson sampling refused: minDistance %d is below 1\n", minDistance);
    }
    else
    {
        fprintf(stderr, "Poisson sampling refused: a %g x %g area at minDistance %d needs more than %d tree levels\n",
                AbsDifference(area.x, area.z), AbsDifference(area.y, area.w), minDistance, kDeepestLevel);
    }
    return kSamplingRefused;
}

// Random states, the cleared slot array, the device heap and the root.
void SetUpTree(DeviceTree* tree, const float4& area)
{
    const int seed = static_cast<int>(time(nullptr));
    DeviceAllocate(&tree->states, static_cast<size_t>(tree->nodeCount) * sizeof(curandStateXORWOW), __FILE__, __LINE__);
    const int setupBlocks = std::max(1, std::min(kSetupMaxBlocks, tree->nodeCount / kSetupBlockSize));
    LAUNCH(setupBlocks, kSetupBlockSize, Setup_rand, tree->states, seed, tree->nodeCount);
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
    srand(static_cast<unsigned>(time(nullptr)));
    const size_t slotBytes = static_cast<size_t>(tree->nodeCount) * sizeof(quadNode*);
    DeviceAllocate(&tree->nodes, slotBytes, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemset(tree->nodes, 0, slotBytes));
    // Checked by the error query after the root's launch.
    cudaDeviceSetLimit(cudaLimitMallocHeapSize, kDeviceHeapBytes);
    LAUNCH(1, 1, InitNode, tree->nodes, make_float2(area.x, area.y), make_float2(area.z, area.w), tree->states);
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
}

struct UniformLaunches
{
    int minDistance;
    int tries;

    void Root(const DeviceTree& tree) const
    {
        LAUNCH(1, 1, cuda_SampleThrow, minDistance, tries, tree.nodes, 0, 1, tree.states, 5);
    }
    void Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots, int sector) const
    {
        LAUNCH(grid, block, cuda_SampleThrow, minDistance, tries, tree.nodes, offset, count, tree.states, slots,
               sector);
    }
};

// The image's size is read from the caller's two ints at every launch.
struct ImageLaunches
{
    const unsigned* width;
    const unsigned* height;
    int tries;
    float4 area;
    int minDistance;
    int maxDistance;
    partitionAttributes partition;

    void Root(const DeviceTree& tree) const
    {
        LAUNCH(1, 1, cuda_SampleThrow, tree.image, static_cast<int>(*width), static_cast<int>(*height), tries,
               tree.nodes, 0, 1, tree.states, 5, area, minDistance, maxDistance, partition);
    }
    void Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots, int sector) const
    {
        LAUNCH(grid, block, cuda_SampleThrow, tree.image, static_cast<int>(*width), static_cast<int>(*height), tries,
               tree.nodes, offset, count, tree.states, slots, area, minDistance, maxDistance, partition, sector);
    }
};

// The four sector launches of a level, in chunks of 16384 nodes per launch once the level is large.
template <class Launches>
void LaunchLevel(const Launches& launches, const DeviceTree& tree, int level, int levelOffset, int blockSize,
                 int blockCount)
{
    const int slots = TotalNodeCount(level + 1);
    const int grid = std::min(kMaxSamplingBlocks, blockCount);
    const int threads = blockSize * blockCount;
    if (slots < kFirstChunkedSlotCount)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            launches.Sector(grid, blockSize, tree, levelOffset, threads, slots, sector);
        }
        return;
    }
    const int chunks = slots / kFirstChunkedSlotCount;
    const int span = threads * 4 / chunks;
    for (int chunk = 0; chunk < chunks; ++chunk)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            launches.Sector(grid, blockSize, tree, levelOffset + chunk * span, span / 4, slots, sector);
        }
    }
}

// Blocks grow to 32 threads, then their number grows fourfold per level.
void NextLaunchSize(int level, int* blockSize, int* blockCount)
{
    if (level >= 4)
    {
        *blockCount *= 4;
        return;
    }
    *blockSize *= 4;
    if (*blockSize > 32)
    {
        *blockSize /= 2;
        *blockCount *= 2;
    }
}

template <class Launches> void GrowLevels(const Launches& launches, const DeviceTree& tree)
{
    int levelOffset = 0;
    int blockSize = 1;
    int blockCount = 1;
    if (tree.depth >= 1)
    {
        launches.Root(tree);
        CUDA_CHECK(cudaDeviceSynchronize());
        levelOffset = 1;
    }
    CUDA_CHECK(cudaGetLastError());
    for (int level = 1; level < tree.depth; ++level)
    {
        LaunchLevel(launches, tree, level, levelOffset, blockSize, blockCount);
        levelOffset += 1 << (2 * level);
        NextLaunchSize(level, &blockSize, &blockCount);
        CUDA_CHECK(cudaGetLastError());
        CUDA_CHECK(cudaDeviceSynchronize());
    }
}

void ReleaseDevice(const DeviceTree& tree)
{
    CUDA_CHECK(cudaFree(tree.nodes));
    CUDA_CHECK(cudaFree(tree.states));
    if (tree.image != nullptr)
    {
        CUDA_CHECK(cudaFree(tree.image));
    }
    CUDA_CHECK(cudaDeviceReset());
}

// Brings the tree back, appends its deepest level's points and releases the device.
int FinishSampling(const DeviceTree& tree, std::vector<float>* outXY)
{
    const size_t bytes = static_cast<size_t>(tree.nodeCount) * sizeof(quadNode);
    std::unique_ptr<quadNode, FreeDeleter> hostCopy(static_cast<quadNode*>(malloc(bytes)));
    if (hostCopy == nullptr)
    {
        fprintf(stderr, "Poisson sampling failed: no host memory for the %zu-byte copy of the tree\n", bytes);
        ReleaseDevice(tree);
        return kSamplingOutOfHostMemory;
    }
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
    DownloadTree(tree.nodes, hostCopy.get(), tree.depth, tree.nodeCount);
    CollectLeafPoints(hostCopy.get(), outXY, tree.depth);
    hostCopy.reset();
    ReleaseDevice(tree);
    return kSamplingDone;
}

} // namespace
