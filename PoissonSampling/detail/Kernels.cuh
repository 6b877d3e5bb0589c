#pragma once

// The library's kernels.

namespace
{
constexpr int kWholeLevel = -1;

__device__ inline int GlobalThreadIndex()
{
    return static_cast<int>(blockIdx.x * blockDim.x + threadIdx.x);
}

__device__ inline int GridStride()
{
    return static_cast<int>(gridDim.x * blockDim.x);
}

// The sampling step for one node. A node without a point is skipped, except by the root launch, which throws into
// all four of its sectors.
template <class Distance>
__device__ void GrowNode(const Distance& distance, int tries, const SlotTree& tree, int slot, curandStateXORWOW* state,
                         bool wholeLevel)
{
    const quadNode* node = tree.Node(slot);
    if (node == nullptr || (!wholeLevel && IsEmptyPoint(node->pos)))
    {
        return;
    }
    const CurandCandidates candidates{state};
    const char* const noPoint = "The given index to migrate does not point to valid node \n";
    if (tree.slots > TotalNodeCount(kNearSearchDepth))
    {
        FullSearch search;
        MigrateAndThrowNode(tree, search, slot, tries, candidates, distance, noPoint);
    }
    else if constexpr (Distance::kFixed)
    {
        ListedSearch search;
        MigrateAndThrowNode(tree, search, slot, tries, candidates, distance, noPoint);
    }
    else
    {
        NearSearch search;
        MigrateAndThrowNode(tree, search, slot, tries, candidates, distance, noPoint);
    }
}

// One thread per node of the launch: the whole level from offset, or the nodes in one sector position of their
// parents. Threads write only below their own node.
template <class Distance>
__device__ void GrowNodes(const Distance& distance, int tries, quadNode** nodes, int offset, int count,
                          curandStateXORWOW* states, int slots, int sector)
{
    const int thread = GlobalThreadIndex();
    const SlotTree tree{nodes, slots, NodeHeap::Device};
    const bool wholeLevel = sector == kWholeLevel;
    for (int index = thread; index < count; index += GridStride())
    {
        const int slot = wholeLevel ? offset + index : offset + 4 * index + sector;
        if (slot > offset + (wholeLevel ? count : 4 * count))
        {
            printf("accessing places outside allocation\n");
            return;
        }
        GrowNode(distance, tries, tree, slot, &states[thread], wholeLevel);
    }
}

// The index of parent (column, row) within its level: the sectors of the path to it as base-4 digits, the column's
// bits in the even and the row's in the odd binary places.
__device__ inline int ParentIndex(int column, int row)
{
    int index = 0;
    for (int bit = 0; (column >> bit) != 0 || (row >> bit) != 0; ++bit)
    {
        index |= ((column >> bit) & 1) << (2 * bit);
        index |= ((row >> bit) & 1) << (2 * bit + 1);
    }
    return index;
}

// One thread per line of count x count parents: thread t grows the nodes in one sector position of the parents in
// column t (alongRows 0) or row t (alongRows 1), one after another.
template <class Distance>
__device__ void GrowLines(const Distance& distance, int tries, quadNode** nodes, int offset, int count,
                          curandStateXORWOW* states, int slots, int sector, int alongRows)
{
    const int thread = GlobalThreadIndex();
    const SlotTree tree{nodes, slots, NodeHeap::Device};
    for (int line = thread; line < count; line += GridStride())
    {
        for (int step = 0; step < count; ++step)
        {
            const int parent = alongRows != 0 ? ParentIndex(step, line) : ParentIndex(line, step);
            const int slot = offset + 4 * parent + sector;
            if (slot > offset + 4 * count * count)
            {
                printf("accessing places outside allocation\n");
                return;
            }
            GrowNode(distance, tries, tree, slot, &states[thread], false);
        }
    }
}
} // namespace

__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots)
{
    GrowNodes(UniformDistance{minDistance}, tries, nodes, offset, count, states, slots, kWholeLevel);
}

__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots, int sector)
{
    GrowNodes(UniformDistance{minDistance}, tries, nodes, offset, count, states, slots, sector);
}

__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots, int sector, int alongRows)
{
    GrowLines(UniformDistance{minDistance}, tries, nodes, offset, count, states, slots, sector, alongRows);
}

__global__ void cuda_SampleThrow(unsigned char* image, int width, int height, int tries, quadNode** nodes, int offset,
                                 int count, curandStateXORWOW* states, int slots, float4 area, int minDistance,
                                 int maxDistance, partitionAttributes partition)
{
    const ImageDistance distance{image, width, height, area, minDistance, maxDistance, partition};
    GrowNodes(distance, tries, nodes, offset, count, states, slots, kWholeLevel);
}

__global__ void cuda_SampleThrow(unsigned char* image, int width, int height, int tries, quadNode** nodes, int offset,
                                 int count, curandStateXORWOW* states, int slots, float4 area, int minDistance,
                                 int maxDistance, partitionAttributes partition, int sector)
{
    const ImageDistance distance{image, width, height, area, minDistance, maxDistance, partition};
    GrowNodes(distance, tries, nodes, offset, count, states, slots, sector);
}

__global__ void Setup_rand(curandStateXORWOW* states, int seed, int count)
{
    const unsigned long long wideSeed = static_cast<unsigned long long>(static_cast<long long>(seed));
    for (int i = GlobalThreadIndex(); i < count; i += GridStride())
    {
        curand_init(wideSeed, static_cast<unsigned long long>(i), 2, &states[i]);
    }
}

// An area less than 2 units across on an axis has no whole-unit point: the root then holds none.
__global__ void InitNode(quadNode** nodes, float2 cornerA, float2 cornerB, curandStateXORWOW* states)
{
    float2 point = make_float2(0.0f, 0.0f);
    const SectorLattice lattice = LatticeOf(cornerA, cornerB);
    if (HasCandidateRoom(lattice))
    {
        point = CurandCandidates{&states[0]}.Draw(lattice);
    }
    CreateNode(nodes, point, cornerA, cornerB, 0, NodeHeap::Device);
}

// Nodes above the deepest level are copied by their own slot's thread, deepest ones by their parent's.
__global__ void MoveMemoryToArray(quadNode** nodes, quadNode* flat, int from, int to, int limit)
{
    for (int i = from + GlobalThreadIndex(); i < to; i += GridStride())
    {
        const quadNode* node = ReadNode(&nodes[i]);
        if (node == nullptr)
        {
            flat[i] = quadNode();
            continue;
        }
        flat[i] = *node;
        for (int sector = 0; sector < 4; ++sector)
        {
            const quadNode* child = node->children[sector];
            if (child == nullptr)
            {
                continue;
            }
            if (i >= limit)
            {
                flat[4 * i + sector + 1] = *child;
            }
            flat[i].children[sector] = &flat[4 * i + sector + 1];
        }
    }
}

__global__ void MoveMemoryToArray(quadNode** nodes, quadNode* flat)
{
    const int j = static_cast<int>(threadIdx.x);
    const quadNode* node = ReadNode(&nodes[j]);
    flat[j] = node != nullptr ? *node : quadNode();
}

__global__ void SetpointerToData(quadNode** nodes, quadNode* flat, int count)
{
    for (int i = GlobalThreadIndex(); i < count; i += GridStride())
    {
        nodes[i] = &flat[i];
    }
}

__global__ void SetArrayPartChildren(quadNode* flat, int index, bool hasChild0, bool hasChild1, bool hasChild2,
                                     bool hasChild3)
{
    const bool hasChild[4] = {hasChild0, hasChild1, hasChild2, hasChild3};
    for (int sector = 0; sector < 4; ++sector)
    {
        flat[index].children[sector] = hasChild[sector] ? &flat[4 * index + sector + 1] : nullptr;
    }
}

__global__ void TestWrite(unsigned char* image, int width, int height)
{
    for (int i = 0; i < width * height; ++i)
    {
        printf("Values at %i %i is %i \n", i % width, i / width, image[i]);
    }
}

__global__ void TestIntWrite(unsigned char* image, int count)
{
    for (int i = 0; i < count; ++i)
    {
        printf("Value is %i", image[i]);
    }
}

__global__ void testCRand(curandStateXORWOW* states)
{
    const int thread = GlobalThreadIndex();
    printf("The thread %i produces rand %i\n", thread, static_cast<int>(curand(&states[thread])));
}

// Slots 0 and 3 are read only when the count covers them.
__global__ void TestOfRootIntegrity(quadNode** nodes, int count)
{
    for (int i = GlobalThreadIndex(); i < count; i += GridStride())
    {
        if (nodes[i] != nullptr)
        {
            printf("node on index %i has value %f %f\n", i, nodes[i]->pos.x, nodes[i]->pos.y);
        }
    }
    if (threadIdx.x != 0)
    {
        return;
    }
    if (count > 3 && nodes[3] != nullptr && nodes[3]->children[3] != nullptr)
    {
        printf("botRight son value is %f %f \n", nodes[3]->children[3]->pos.x, nodes[3]->children[3]->pos.y);
    }
    if (count > 0 && nodes[0] != nullptr && nodes[0]->children[0] != nullptr)
    {
        printf("topLeft son value is %f %f \n", nodes[0]->children[0]->pos.x, nodes[0]->children[0]->pos.y);
    }
}

__global__ void TestOfRootIntegrity(quadNode* flat, int count, float2, float2, float2)
{
    for (int i = GlobalThreadIndex(); i < count; i += GridStride())
    {
        printf("node on index %i has value %f %f\n", i, flat[i].pos.x, flat[i].pos.y);
    }
}
