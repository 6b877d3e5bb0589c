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

// One pass, growing the caller's vector as it grows itself: a caller that appends many calls' points then copies
// them a few times, not once per call.
void CollectLeafPoints(const quadNode* flat, std::vector<float>* outXY, int depth)
{
    const int end = TotalNodeCount(depth);
    for (int i = TotalNodeCount(depth - 1); i < end; ++i)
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
constexpr int kLineBlockSize = 32;

template <class T> void DeviceAllocate(T** pointer, size_t bytes, const char* file, int line)
{
    GpuAssert(cudaMalloc(reinterpret_cast<void**>(pointer), bytes), file, line);
}
} // namespace

// The bounds are single-precision fractions of to, except that the last chunk ends at to: from depth 13 on the
// fractions fall short of it or run past it.
void DownloadChunk(int chunk, int chunks, int to, int* chunkFrom, int* chunkTo)
{
    const float chunkSlots = static_cast<float>(to) / static_cast<float>(chunks);
    *chunkFrom = std::min(to, TruncateToInt(static_cast<float>(chunk) * chunkSlots));
    *chunkTo = chunk + 1 == chunks ? to : std::min(to, TruncateToInt(static_cast<float>(chunk + 1) * chunkSlots));
}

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
        for (int chunk = 0; chunk < chunks; ++chunk)
        {
            int chunkFrom = 0;
            int chunkTo = 0;
            DownloadChunk(chunk, chunks, to, &chunkFrom, &chunkTo);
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
struct FreeDeleter
{
    void operator()(void* memory) const { free(memory); }
};

// The threads and blocks of a level's sector launches before the grid is capped.
struct SectorLaunchSize
{
    int blockSize;
    int blockCount;
};

// Blocks grow to 32 threads, then their number grows fourfold per level.
SectorLaunchSize SectorLaunchSizeOf(int level)
{
    SectorLaunchSize size{1, 1};
    for (int grown = 1; grown < level; ++grown)
    {
        if (grown >= 4)
        {
            size.blockCount *= 4;
            continue;
        }
        size.blockSize *= 4;
        if (size.blockSize > 32)
        {
            size.blockSize /= 2;
            size.blockCount *= 2;
        }
    }
    return size;
}

// The four sector launches of a level, in chunks of 16384 nodes per launch once the level is large.
template <class Launches> void LaunchSectors(const Launches& launches, const DeviceTree& tree, int level)
{
    const SectorLaunchSize size = SectorLaunchSizeOf(level);
    const int levelOffset = TotalNodeCount(level - 1);
    const int slots = TotalNodeCount(level + 1);
    const int grid = std::min(kMaxSamplingBlocks, size.blockCount);
    const int threads = size.blockSize * size.blockCount;
    if (slots < kFirstChunkedSlotCount)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            launches.Sector(grid, size.blockSize, tree, levelOffset, threads, slots, sector);
        }
        return;
    }
    const int chunks = slots / kFirstChunkedSlotCount;
    const int span = threads * 4 / chunks;
    for (int chunk = 0; chunk < chunks; ++chunk)
    {
        for (int sector = 0; sector < 4; ++sector)
        {
            launches.Sector(grid, size.blockSize, tree, levelOffset + chunk * span, span / 4, slots, sector);
        }
    }
}

template <class Launches> void GrowOneLevel(const Launches& launches, const DeviceTree& tree, int level)
{
    if (level == 0)
    {
        launches.Root(tree);
        CUDA_CHECK(cudaDeviceSynchronize());
        CUDA_CHECK(cudaGetLastError());
        return;
    }
    if (!launches.GrowsLines(tree, level))
    {
        LaunchSectors(launches, tree, level);
    }
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
}

template <class Launches> void GrowLevels(const Launches& launches, const DeviceTree& tree)
{
    if (tree.depth == 0)
    {
        CUDA_CHECK(cudaGetLastError());
    }
    for (int level = 0; level < tree.depth; ++level)
    {
        GrowOneLevel(launches, tree, level);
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

// The last seed handed out in this process.
std::atomic<long long> gLastSeed{LLONG_MIN};
} // namespace

int NextCallSeed()
{
    const long long clock = static_cast<long long>(time(nullptr));
    long long last = gLastSeed.load();
    long long seed = 0;
    do
    {
        seed = std::max(clock, last + 1);
    } while (!gLastSeed.compare_exchange_weak(last, seed));
    return static_cast<int>(seed);
}

DeviceTree PlanTree(const float4& area, int minDistance)
{
    DeviceTree tree{area, 0, 0, nullptr, nullptr, nullptr};
    tree.nodeCount = ComputeTreeSize(minDistance, &area, &tree.depth);
    return tree;
}

void SelectDevice()
{
    ResetDeviceLeftByFailedCall();
    CUDA_CHECK(cudaSetDevice(0));
}

// Random states, the cleared slot array, the device heap and the root. The states and the C run time's generator
// share the call's seed.
void SetUpTree(DeviceTree* tree)
{
    const int seed = NextCallSeed();
    DeviceAllocate(&tree->states, static_cast<size_t>(tree->nodeCount) * sizeof(curandStateXORWOW), __FILE__, __LINE__);
    const int setupBlocks = std::max(1, std::min(kSetupMaxBlocks, tree->nodeCount / kSetupBlockSize));
    LAUNCH(setupBlocks, kSetupBlockSize, Setup_rand, tree->states, seed, tree->nodeCount);
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
    srand(static_cast<unsigned>(seed));
    const size_t slotBytes = static_cast<size_t>(tree->nodeCount) * sizeof(quadNode*);
    DeviceAllocate(&tree->nodes, slotBytes, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemset(tree->nodes, 0, slotBytes));
    // Checked by the error query after the root's launch.
    cudaDeviceSetLimit(cudaLimitMallocHeapSize, kDeviceHeapBytes);
    const float4& area = tree->area;
    LAUNCH(1, 1, InitNode, tree->nodes, make_float2(area.x, area.y), make_float2(area.z, area.w), tree->states);
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaDeviceSynchronize());
}

void UniformLaunches::Root(const DeviceTree& tree) const
{
    LAUNCH(1, 1, cuda_SampleThrow, minDistance, tries, tree.nodes, 0, 1, tree.states, 5);
}

void UniformLaunches::Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots,
                             int sector) const
{
    LAUNCH(grid, block, cuda_SampleThrow, minDistance, tries, tree.nodes, offset, count, tree.states, slots, sector);
}

// Two nodes of one sector launch lie a node's width or height apart. Where that is less than minDistance, two of
// them may not grow at the same time: the level grows a line of parents per thread across the short axis (the long
// axis sized the tree, so there the nodes lie far enough apart). A square area never needs it.
bool UniformLaunches::GrowsLines(const DeviceTree& tree, int level) const
{
    const float nodeWidth = ldexpf(AbsDifference(tree.area.x, tree.area.z), -level);
    const float nodeHeight = ldexpf(AbsDifference(tree.area.y, tree.area.w), -level);
    const float apart = static_cast<float>(minDistance);
    if (nodeWidth >= apart && nodeHeight >= apart)
    {
        return false;
    }
    const int alongRows = nodeWidth < apart ? 1 : 0;
    const int lines = 1 << (level - 1);
    const int block = std::min(kLineBlockSize, lines);
    const int grid = (lines + block - 1) / block;
    for (int sector = 0; sector < 4; ++sector)
    {
        LAUNCH(grid, block, cuda_SampleThrow, minDistance, tries, tree.nodes, TotalNodeCount(level - 1), lines,
               tree.states, TotalNodeCount(level + 1), sector, alongRows);
    }
    return true;
}

void ImageLaunches::Root(const DeviceTree& tree) const
{
    LAUNCH(1, 1, cuda_SampleThrow, tree.image, static_cast<int>(*width), static_cast<int>(*height), tries, tree.nodes,
           0, 1, tree.states, 5, area, minDistance, maxDistance, partition);
}

void ImageLaunches::Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots,
                           int sector) const
{
    LAUNCH(grid, block, cuda_SampleThrow, tree.image, static_cast<int>(*width), static_cast<int>(*height), tries,
           tree.nodes, offset, count, tree.states, slots, area, minDistance, maxDistance, partition, sector);
}

bool ImageLaunches::GrowsLines(const DeviceTree&, int) const
{
    return false;
}

void GrowLevel(const UniformLaunches& launches, const DeviceTree& tree, int level)
{
    GrowOneLevel(launches, tree, level);
}

void GrowLevel(const ImageLaunches& launches, const DeviceTree& tree, int level)
{
    GrowOneLevel(launches, tree, level);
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
