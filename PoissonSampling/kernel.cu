// The Poisson-disk sampling library: tree operations shared by host and GPU, the kernels, and the host launch code
// with its entry points. Built by nvcc for real GPUs and by g++ against the CUDA layer.

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <cuda_runtime.h>
#include <curand_kernel.h>
#include <device_launch_parameters.h>
#include <lodepng.h>
#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>
#ifndef __CUDACC__
#include <CudaLayer/Launch.h>
#endif

#include "GpuAssert.h"
#include "PoissonSampling.h"
#include "QuadTree.h"
#include "SamplingDiagnostics.h"
#include "SamplingKernels.h"
#include "SamplingPipeline.h"

using cudaPoissonSampling::partitionAttributes;

// ---------------------------------------------------------------------------------------------------------------------
// Tree operations (host and GPU)
// ---------------------------------------------------------------------------------------------------------------------

namespace
{
// Insertion stacks: a descent replaces the top entry, so one entry is in use at a time; overflow is reported past the
// limit.
constexpr int kSlotInsertStackRoom = 4;
constexpr int kSlotInsertStackLimit = 3;
constexpr int kFlatInsertStackRoom = 40;
constexpr int kFlatInsertStackLimit = 39;

// Search limits are checked at the start of a pass, and a pass adds up to four entries: the arrays have room for
// the entries a last allowed pass can add.
constexpr int kSearchStackLimit = 38;
constexpr int kSearchStackRoom = kSearchStackLimit + 3;
constexpr int kCollectListLimit = 2040;
constexpr int kMeasureListLimit = 2047;
constexpr int kSearchListRoom = kMeasureListLimit + 3;

constexpr float kSmallestNodeSide = 1.0f;
constexpr int kSaturatedDistance = 100000;
} // namespace

static __host__ __device__ inline float AbsDifference(float a, float b)
{
    return a > b ? a - b : b - a;
}

static __host__ __device__ inline float Larger(float a, float b)
{
    return a > b ? a : b;
}

static __host__ __device__ inline float Smaller(float a, float b)
{
    return a < b ? a : b;
}

// Truncation toward zero that saturates like the GPU's float-to-int conversion (NaN gives 0).
static __host__ __device__ inline int TruncateToInt(float value)
{
    if (value != value)
    {
        return 0;
    }
    if (value >= 2147483648.0f)
    {
        return INT_MAX;
    }
    if (value <= -2147483648.0f)
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

static __host__ __device__ inline bool IsEmptyPoint(float2 p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Slots and child links are shared between the threads of a launch: a node is published only once it is filled,
// and readers see either nothing or the whole node.
static __host__ __device__ inline void PublishNode(quadNode** place, quadNode* node)
{
#ifdef __CUDA_ARCH__
    __threadfence();
    *reinterpret_cast<quadNode* volatile*>(place) = node;
#else
    std::atomic_ref<quadNode*>(*place).store(node, std::memory_order_release);
#endif
}

static __host__ __device__ inline quadNode* ReadNode(quadNode** place)
{
#ifdef __CUDA_ARCH__
    return *reinterpret_cast<quadNode* volatile*>(place);
#else
    return std::atomic_ref<quadNode*>(*place).load(std::memory_order_acquire);
#endif
}

static __host__ __device__ inline quadNode* ReadChild(const quadNode* node, int sector)
{
    return ReadNode(const_cast<quadNode**>(&node->children[sector]));
}

__host__ __device__ quadNode::quadNode()
    : pos(make_float2(0.0f, 0.0f)), topLeft(make_float2(0.0f, 0.0f)),
      botRight(make_float2(0.0f, 0.0f)), children{nullptr, nullptr, nullptr, nullptr}, flag(1)
{
}

__host__ __device__ quadNode::quadNode(float2 point, float2 firstCorner, float2 secondCorner)
    : pos(point), topLeft(firstCorner), botRight(secondCorner), children{nullptr, nullptr, nullptr, nullptr}, flag(1)
{
}

__host__ __device__ bool IsInRange(float v, float a, float b)
{
    return Smaller(a, b) <= v && v <= Larger(a, b);
}

__host__ __device__ bool IsInRect(float2 p, float2 a, float2 b)
{
    return IsInRange(p.x, a.x, b.x) && IsInRange(p.y, a.y, b.y);
}

__host__ __device__ int GetSector(float2 p, float2 topLeft, float2 botRight)
{
    const float2 mid = make_float2(Smaller(topLeft.x, botRight.x) + AbsDifference(topLeft.x, botRight.x) * 0.5f,
                                   Smaller(topLeft.y, botRight.y) + AbsDifference(topLeft.y, botRight.y) * 0.5f);
    if (IsInRect(p, topLeft, mid))
    {
        return 0;
    }
    if (IsInRect(p, mid, make_float2(botRight.x, topLeft.y)))
    {
        return 1;
    }
    if (IsInRect(p, make_float2(topLeft.x, botRight.y), mid))
    {
        return 2;
    }
    if (IsInRect(p, mid, botRight))
    {
        return 3;
    }
    printf("position %f %f not in boundary tL %f %f, bR %f %f Error.\n", p.x, p.y, topLeft.x, topLeft.y, botRight.x,
           botRight.y);
    return kNoSector;
}

__host__ __device__ void GetSectorBounds(float2 topLeft, float2 botRight, int sector, float2* first, float2* second)
{
    const float towardX = topLeft.x > botRight.x ? -1.0f : 1.0f;
    const float towardY = topLeft.y < botRight.y ? 1.0f : -1.0f;
    const float midX = topLeft.x + towardX * (AbsDifference(topLeft.x, botRight.x) * 0.5f);
    const float midY = topLeft.y + towardY * (AbsDifference(topLeft.y, botRight.y) * 0.5f);
    switch (sector)
    {
    case 0:
        *first = topLeft;
        *second = make_float2(midX, midY);
        break;
    case 1:
        *first = make_float2(midX, topLeft.y);
        *second = make_float2(botRight.x, midY);
        break;
    case 2:
        *first = make_float2(topLeft.x, midY);
        *second = make_float2(midX, botRight.y);
        break;
    case 3:
        *first = make_float2(midX, midY);
        *second = botRight;
        break;
    default:
        printf("The given sector is higher than 3, hence invalid. \n");
        break;
    }
}

__host__ __device__ int DistanceToRect(float2 p, float2 a, float2 b)
{
    if (IsInRect(p, a, b))
    {
        return 0;
    }
    const float acrossY = Smaller(AbsDifference(a.y, p.y), AbsDifference(b.y, p.y));
    const float acrossX = Smaller(AbsDifference(a.x, p.x), AbsDifference(b.x, p.x));
    if (IsInRange(p.x, a.x, b.x))
    {
        return TruncateToInt(acrossY);
    }
    if (IsInRange(p.y, a.y, b.y))
    {
        return TruncateToInt(acrossX);
    }
    return TruncateToInt(Smaller(acrossX, acrossY));
}

__host__ __device__ float PointDistance(float2 a, float2 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return sqrtf(dx * dx + dy * dy);
}

static __host__ __device__ inline bool IsSmallestNode(const quadNode& node)
{
    return AbsDifference(node.topLeft.x, node.botRight.x) <= kSmallestNodeSide &&
           AbsDifference(node.topLeft.y, node.botRight.y) <= kSmallestNodeSide;
}

static __host__ __device__ void* AllocateNodeMemory(NodeHeap heap)
{
#ifdef __CUDA_ARCH__
    (void)heap;
    return malloc(sizeof(quadNode));
#else
    return heap == NodeHeap::Device ? malloc(sizeof(quadNode)) : ::operator new(sizeof(quadNode), std::nothrow);
#endif
}

__host__ __device__ quadNode* CreateNode(quadNode** nodes, float2 point, float2 topLeft, float2 botRight, int slot,
                                         NodeHeap heap)
{
    void* memory = AllocateNodeMemory(heap);
    if (memory == nullptr)
    {
        printf("Allocating new node failed.\n");
        return nullptr;
    }
    quadNode* node = new (memory) quadNode(point, topLeft, botRight);
    PublishNode(&nodes[slot], node);
    return node;
}

__host__ __device__ quadNode* CreateNodeInArray(quadNode** flat, float2 point, float2 topLeft, float2 botRight,
                                                int index)
{
    quadNode* record = &(*flat)[index];
    *record = quadNode(point, topLeft, botRight);
    return record;
}

__host__ __device__ bool IsLeaf(const quadNode* node)
{
    return node->children[0] == nullptr && node->children[1] == nullptr && node->children[2] == nullptr &&
           node->children[3] == nullptr;
}

void DeleteSubtree(quadNode** node)
{
    quadNode* parent = *node;
    for (quadNode*& child : parent->children)
    {
        if (child != nullptr && !IsLeaf(child))
        {
            DeleteSubtree(&child);
        }
    }
    for (quadNode*& child : parent->children)
    {
        delete child;
        child = nullptr;
    }
}

namespace
{
// How the insertion walk and the search reach nodes in a slot array: bounded by a slot count, new nodes taken
// from a heap, stack overflows reported.
struct SlotTree
{
    static constexpr int kInsertStackRoom = kSlotInsertStackRoom;
    static constexpr int kInsertStackLimit = kSlotInsertStackLimit;
    static constexpr float kSearchStartAboveR = 1.0f;

    quadNode** nodes;
    int slots;
    NodeHeap heap;

    __host__ __device__ quadNode* Node(int index) const { return ReadNode(&nodes[index]); }
    __host__ __device__ bool HasChildRoom(int index) const { return 4 * index + 4 <= slots; }
    __host__ __device__ bool CheckChildRoom(int index) const
    {
        if (HasChildRoom(index))
        {
            return true;
        }
        printf("The plugin is trying to add quad on index %i out of bounds %i\n", 4 * index + 4, slots);
        return false;
    }
    __host__ __device__ void ReportInsertOverflow() const { printf("stack overflow within the insert quad.\n"); }
    __host__ __device__ void ReportOutside(float2) const {}
    __host__ __device__ void ReportMigrateProblem(int index) const
    {
        printf("Problem in migrate for node %i.\n", index);
    }
    __host__ __device__ int InsertionStart(int index) const { return index; }
    __host__ __device__ void ReportCollectOverflow() const { printf("stack overflow in FindNearest.\n"); }
    __host__ __device__ void ReportMeasureOverflow() const { printf("stack overfloaw in FindNearest second part\n"); }

    // A child that was there has no room for children of its own; the new node replaces it.
    __host__ __device__ void MakeChild(quadNode* parent, int sector, int slot, float2 point, float2 first,
                                       float2 second) const
    {
        quadNode* replaced = ReadChild(parent, sector);
        quadNode* child = CreateNode(nodes, point, first, second, slot, heap);
        if (child == nullptr)
        {
            return;
        }
        PublishNode(&parent->children[sector], child);
        ReleaseReplaced(replaced);
    }

    // Device nodes go with the device reset; a replaced host leaf would be lost. A replaced node with children of its
    // own (slots of a larger slot count may still name them) is left as it is.
    __host__ __device__ void ReleaseReplaced(quadNode* replaced) const
    {
#ifndef __CUDA_ARCH__
        if (heap == NodeHeap::Host && replaced != nullptr && IsLeaf(replaced))
        {
            delete replaced;
        }
#else
        (void)replaced;
#endif
    }
};

// The same on a flat node array: records addressed by index, no slot count, new nodes written in place, overflows
// silent.
struct FlatTree
{
    static constexpr int kInsertStackRoom = kFlatInsertStackRoom;
    static constexpr int kInsertStackLimit = kFlatInsertStackLimit;
    static constexpr float kSearchStartAboveR = 5.0f;

    quadNode* records;

    __host__ __device__ quadNode* Node(int index) const { return &records[index]; }
    __host__ __device__ bool HasChildRoom(int) const { return true; }
    __host__ __device__ bool CheckChildRoom(int) const { return true; }
    __host__ __device__ void ReportInsertOverflow() const {}
    __host__ __device__ void ReportOutside(float2 point) const
    {
        printf("point %f %f not in boundary.\n", point.x, point.y);
    }
    __host__ __device__ void ReportMigrateProblem(int) const { printf("Problem in migrate.\n"); }
    __host__ __device__ int InsertionStart(int) const { return 0; }
    __host__ __device__ void ReportCollectOverflow() const {}
    __host__ __device__ void ReportMeasureOverflow() const {}

    __host__ __device__ void MakeChild(quadNode* parent, int sector, int slot, float2 point, float2 first,
                                       float2 second) const
    {
        quadNode* base = records;
        PublishNode(&parent->children[sector], CreateNodeInArray(&base, point, first, second, slot));
    }
};

// Descends into the child of sector s when it exists and may have children itself; otherwise makes the child.
template <class Tree>
__host__ __device__ void AddChild(const Tree& tree, int parentSlot, quadNode* parent, float2 point, int sector,
                                  int* stack, int* top)
{
    const int childSlot = 4 * parentSlot + sector + 1;
    if (ReadChild(parent, sector) != nullptr && tree.HasChildRoom(childSlot))
    {
        stack[(*top)++] = childSlot;
        return;
    }
    float2 first = parent->topLeft;
    float2 second = parent->botRight;
    GetSectorBounds(parent->topLeft, parent->botRight, sector, &first, &second);
    tree.MakeChild(parent, sector, childSlot, point, first, second);
}

template <class Tree> __host__ __device__ bool InsertInto(const Tree& tree, float2 point, int start)
{
    int stack[Tree::kInsertStackRoom];
    int top = 0;
    stack[top++] = start;
    bool result = true;
    while (top > 0)
    {
        if (top > Tree::kInsertStackLimit)
        {
            tree.ReportInsertOverflow();
            return false;
        }
        const int index = stack[--top];
        if (!tree.CheckChildRoom(index))
        {
            return result;
        }
        quadNode* node = tree.Node(index);
        if (node == nullptr)
        {
            continue;
        }
        if (!IsInRect(point, node->topLeft, node->botRight))
        {
            tree.ReportOutside(point);
            continue;
        }
        if (IsSmallestNode(*node))
        {
            result = false;
            continue;
        }
        const int sector = GetSector(point, node->topLeft, node->botRight);
        if (sector == kNoSector)
        {
            printf("Problem in add.\n");
            printf("Sector found within Adding new node invalid.\n");
            continue;
        }
        AddChild(tree, index, node, point, sector, stack, &top);
    }
    return result;
}

__host__ __device__ inline void ReportAddNodeFailure()
{
    printf("When adding new node, there was an error within InsertQuad - stack overflow or trying to make nodes "
           "smaller than 1 \n");
}

template <class Tree> __host__ __device__ bool MigrateIn(const Tree& tree, int* sector, int index)
{
    const quadNode* node = tree.Node(index);
    if (node == nullptr || IsEmptyPoint(node->pos))
    {
        return false;
    }
    if (!InsertInto(tree, node->pos, tree.InsertionStart(index)))
    {
        ReportAddNodeFailure();
    }
    *sector = GetSector(node->pos, node->topLeft, node->botRight);
    if (*sector > 3)
    {
        tree.ReportMigrateProblem(index);
    }
    return true;
}

// First phase of the search: walks down the nodes that contain p and lists the nodes beside that path.
template <class Tree> __host__ __device__ bool CollectNear(const Tree& tree, float2 p, int* list, int* count)
{
    int stack[kSearchStackRoom];
    int top = 0;
    stack[top++] = 0;
    while (top > 0)
    {
        if (top > kSearchStackLimit || *count > kCollectListLimit)
        {
            tree.ReportCollectOverflow();
            return false;
        }
        const int index = stack[--top];
        const quadNode* node = tree.Node(index);
        if (node == nullptr || !IsInRect(p, node->topLeft, node->botRight))
        {
            continue;
        }
        bool hasChild = false;
        for (int sector = 3; sector >= 0; --sector)
        {
            const quadNode* child = ReadChild(node, sector);
            if (child == nullptr)
            {
                continue;
            }
            hasChild = true;
            const int childSlot = 4 * index + sector + 1;
            if (IsInRect(p, child->topLeft, child->botRight))
            {
                stack[top++] = childSlot;
            }
            else
            {
                list[(*count)++] = childSlot;
            }
        }
        if (!hasChild)
        {
            list[(*count)++] = index;
        }
    }
    return true;
}

// Second phase: measures the listed nodes and lists every child that may hold a nearer point.
template <class Tree>
__host__ __device__ bool MeasureNear(const Tree& tree, float2 p, float* best, int* list, int* count)
{
    while (*count > 0)
    {
        if (*count > kMeasureListLimit)
        {
            tree.ReportMeasureOverflow();
            return false;
        }
        const int index = list[--*count];
        const quadNode* node = tree.Node(index);
        if (node == nullptr)
        {
            continue;
        }
        const float distance = PointDistance(node->pos, p);
        if (*best > distance)
        {
            *best = distance;
        }
        for (int sector = 3; sector >= 0; --sector)
        {
            PushChildIfNear(index, ReadChild(node, sector), p, best, list, count, sector);
        }
    }
    return true;
}

template <class Tree> __host__ __device__ int FindNearestIn(const Tree& tree, float2 p, float* best)
{
    int list[kSearchListRoom];
    int count = 0;
    if (!CollectNear(tree, p, list, &count) || !MeasureNear(tree, p, best, list, &count))
    {
        return 0;
    }
    return 1;
}

template <class Tree> __host__ __device__ bool HasPointWithinIn(const Tree& tree, float2 p, float r)
{
    float best = r + Tree::kSearchStartAboveR;
    if (FindNearestIn(tree, p, &best) == 0)
    {
        printf("Stack overflow!\n");
    }
    return best <= r;
}
} // namespace

__host__ __device__ bool InsertQuad(quadNode** nodes, float2 point, int start, int slots, NodeHeap heap)
{
    return InsertInto(SlotTree{nodes, slots, heap}, point, start);
}

__host__ __device__ bool InsertQuad(quadNode** flat, float2 point, int start)
{
    return InsertInto(FlatTree{*flat}, point, start);
}

__host__ __device__ bool AddNode(quadNode** flat, float2 point)
{
    const bool added = InsertQuad(flat, point, 0);
    if (!added)
    {
        ReportAddNodeFailure();
    }
    return added;
}

__host__ __device__ bool AddNode(quadNode** nodes, float2 point, int start, int slots, NodeHeap heap)
{
    const bool added = InsertQuad(nodes, point, start, slots, heap);
    if (!added)
    {
        ReportAddNodeFailure();
    }
    return added;
}

__host__ __device__ bool MigratePoint(quadNode** nodes, int* sector, int index, int slots, NodeHeap heap)
{
    return MigrateIn(SlotTree{nodes, slots, heap}, sector, index);
}

__host__ __device__ bool MigratePoint(quadNode** flat, int* sector, int index)
{
    return MigrateIn(FlatTree{*flat}, sector, index);
}

__host__ __device__ int FindNearest(quadNode** nodes, float2 p, float* best)
{
    return FindNearestIn(SlotTree{nodes, 0, NodeHeap::Host}, p, best);
}

__host__ __device__ int FindNearest(quadNode* flat, float2 p, float* best)
{
    return FindNearestIn(FlatTree{flat}, p, best);
}

__host__ __device__ void PushChildIfNear(int slot, const quadNode* child, float2 p, float* best, int* list, int* count,
                                         int s)
{
    if (child != nullptr && *best >= static_cast<float>(DistanceToRect(p, child->topLeft, child->botRight)))
    {
        list[(*count)++] = 4 * slot + s + 1;
    }
}

__host__ __device__ bool HasPointWithin(quadNode** nodes, float2 p, float r)
{
    return HasPointWithinIn(SlotTree{nodes, 0, NodeHeap::Host}, p, r);
}

__host__ __device__ bool HasPointWithin(quadNode* flat, float2 p, float r)
{
    return HasPointWithinIn(FlatTree{flat}, p, r);
}

__host__ __device__ int TotalNodeCount(int level)
{
    int total = 0;
    for (int i = 0; i <= level; ++i)
    {
        total = total * 4 + 1;
    }
    return total;
}

// The density lookup of GetPixelDistance and the image kernels. A degenerate partition or area maps nowhere.
static __host__ __device__ int LookUpPixelDistance(const unsigned char* image, int width, int height, float2 pos,
                                                   int* distance, float4 area, int minDistance, int maxDistance,
                                                   partitionAttributes partition)
{
    const float extentX = AbsDifference(area.x, area.z);
    const float extentY = AbsDifference(area.y, area.w);
    long long index = -1;
    if (partition.partsX >= 1 && partition.partsY >= 1 && extentX > 0.0f && extentY > 0.0f)
    {
        const int cellWidth = width / partition.partsX;
        const int cellHeight = height / partition.partsY;
        const int column = partition.partIndex % partition.partsX;
        const int row = partition.partIndex / partition.partsX;
        const long long px =
            static_cast<long long>(column) * cellWidth +
            TruncateToInt((static_cast<float>(cellWidth) / extentX) * (pos.x - Smaller(area.x, area.z)));
        const long long py =
            static_cast<long long>(row) * cellHeight +
            TruncateToInt((static_cast<float>(cellHeight) / extentY) * (pos.y - Smaller(area.y, area.w)));
        index = py * width + px;
    }
    if (index < 0 || index >= static_cast<long long>(width) * height)
    {
        printf("Trying to reach out of bounds within pixels of image.\n");
        return 0;
    }
    const float span = static_cast<float>(static_cast<long long>(maxDistance) - minDistance);
    const int d = TruncateToInt(static_cast<float>(image[index]) / 255.0f * span + static_cast<float>(minDistance));
    *distance = d == maxDistance ? kSaturatedDistance : d;
    return 1;
}

// ---------------------------------------------------------------------------------------------------------------------
// The sampling step (host and GPU): migrate a node's point, then throw candidates into its other sectors
// ---------------------------------------------------------------------------------------------------------------------

namespace
{
constexpr int kNoOwnSector = 5;
constexpr int kImageSectorStartDistance = 10000;

// Whole-unit candidates of one axis of a sector: first, first + 1, ..., first + count - 1, one unit inside.
struct CandidateAxis
{
    float first;
    int count;
};

__host__ __device__ inline CandidateAxis AxisOf(float a, float b)
{
    const float lo = Smaller(a, b) + 1.0f;
    return CandidateAxis{lo, TruncateToInt(((Larger(a, b) - 1.0f) - lo) + 1.0f)};
}

__host__ __device__ inline float CandidateCoordinate(CandidateAxis axis, int draw)
{
    return static_cast<float>(TruncateToInt(axis.first + static_cast<float>(draw % axis.count)));
}

// A sector narrower than 2 units on an axis holds no whole-unit candidate.
__host__ __device__ inline bool HasCandidateRoom(float2 a, float2 b)
{
    return AxisOf(a.x, b.x).count >= 1 && AxisOf(a.y, b.y).count >= 1;
}

// Host candidates: the C run time's rand().
struct RandCandidates
{
    __host__ float2 Draw(float2 first, float2 second) const { return RandomPointInRect(first, second); }
};

// GPU candidates: the thread's XORWOW state; a draw of 2^31 or more saturates as the conversion does on the GPU.
struct CurandCandidates
{
    curandStateXORWOW* state;

    __device__ float2 Draw(float2 first, float2 second) const
    {
        const int drawX = TruncateToInt(static_cast<float>(curand(state)));
        const int drawY = TruncateToInt(static_cast<float>(curand(state)));
        const float2 candidate = make_float2(CandidateCoordinate(AxisOf(first.x, second.x), drawX),
                                             CandidateCoordinate(AxisOf(first.y, second.y), drawY));
        if (!IsInRect(candidate, first, second))
        {
            printf("The generated random point is not within bounds.\n");
        }
        return candidate;
    }
};

struct UniformDistance
{
    int minDistance;

    __host__ __device__ int SectorStart() const { return minDistance; }
    __host__ __device__ int At(float2, int) const { return minDistance; }
};

// A failed lookup keeps the distance that the sector had so far.
struct ImageDistance
{
    const unsigned char* image;
    int width;
    int height;
    float4 area;
    int minDistance;
    int maxDistance;
    partitionAttributes partition;

    __host__ __device__ int SectorStart() const { return kImageSectorStartDistance; }
    __host__ __device__ int At(float2 candidate, int current) const
    {
        int distance = current;
        if (!LookUpPixelDistance(image, width, height, candidate, &distance, area, minDistance, maxDistance, partition))
        {
            printf("Getting pixel was unsuccessfull.\n");
        }
        return distance;
    }
};

// Host candidates come from rand(): the host forms of the step instantiate this on the host only.
#ifdef __CUDACC__
#pragma nv_exec_check_disable
#endif
template <class Tree, class Candidates, class Distance>
__host__ __device__ void ThrowIntoSector(const Tree& tree, int slot, float2 first, float2 second, int tries,
                                         const Candidates& candidates, const Distance& distance)
{
    int r = distance.SectorStart();
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        const float2 candidate = candidates.Draw(first, second);
        r = distance.At(candidate, r);
        if (!HasPointWithinIn(tree, candidate, static_cast<float>(r)))
        {
            if (!InsertInto(tree, candidate, tree.InsertionStart(slot)))
            {
                ReportAddNodeFailure();
            }
            return;
        }
    }
}

// noPointMessage is printed for a node without a point, which then throws into all four sectors.
template <class Tree, class Candidates, class Distance>
__host__ __device__ void MigrateAndThrowNode(const Tree& tree, int slot, int tries, const Candidates& candidates,
                                             const Distance& distance, const char* noPointMessage)
{
    const quadNode* node = tree.Node(slot);
    if (node == nullptr)
    {
        return;
    }
    int ownSector = kNoOwnSector;
    if (!MigrateIn(tree, &ownSector, slot))
    {
        printf("%s", noPointMessage);
    }
    if (ownSector > 3)
    {
        printf("sector told to skip is higher than 4 \n");
    }
    for (int sector = 0; sector < 4; ++sector)
    {
        float2 first = node->topLeft;
        float2 second = node->botRight;
        GetSectorBounds(node->topLeft, node->botRight, sector, &first, &second);
        if (sector != ownSector && HasCandidateRoom(first, second))
        {
            ThrowIntoSector(tree, slot, first, second, tries, candidates, distance);
        }
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------------------------------------------------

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

// One thread per node of the launch: the whole level from offset, or the nodes in one sector position of their
// parents. Threads write only below their own node.
template <class Distance>
__device__ void GrowNodes(const Distance& distance, int tries, quadNode** nodes, int offset, int count,
                          curandStateXORWOW* states, int slots, int sector)
{
    const int thread = GlobalThreadIndex();
    const SlotTree tree{nodes, slots, NodeHeap::Device};
    for (int index = thread; index < count; index += GridStride())
    {
        const bool wholeLevel = sector == kWholeLevel;
        const int slot = wholeLevel ? offset + index : offset + 4 * index + sector;
        if (slot > offset + (wholeLevel ? count : 4 * count))
        {
            printf("accessing places outside allocation\n");
            return;
        }
        const quadNode* node = tree.Node(slot);
        if (node == nullptr || (!wholeLevel && IsEmptyPoint(node->pos)))
        {
            continue;
        }
        MigrateAndThrowNode(tree, slot, tries, CurandCandidates{&states[thread]}, distance,
                            "The given index to migrate does not point to valid node \n");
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
    if (HasCandidateRoom(cornerA, cornerB))
    {
        point = CurandCandidates{&states[0]}.Draw(cornerA, cornerB);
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

// ---------------------------------------------------------------------------------------------------------------------
// Host launch code and entry points
// ---------------------------------------------------------------------------------------------------------------------

#ifdef __CUDACC__
#define LAUNCH(grid, block, Kernel, ...) Kernel<<<grid, block>>>(__VA_ARGS__)
#else
#define LAUNCH(grid, block, Kernel, ...)                                                                               \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)
#endif

#define CUDA_CHECK(call) GpuAssert((call), __FILE__, __LINE__)

namespace
{
// Set when a check throws: the call left its device memory and a used device heap behind, and a used heap
// refuses the next call's heap limit, so the next call resets the device before it allocates anything.
bool gDeviceLeftByFailedCall = false;

void ResetDeviceLeftByFailedCall()
{
    if (gDeviceLeftByFailedCall)
    {
        gDeviceLeftByFailedCall = false;
        CUDA_CHECK(cudaDeviceReset());
    }
}
} // namespace

void GpuAssert(cudaError_t code, const char* file, int line)
{
    if (code == cudaSuccess)
    {
        return;
    }
    fprintf(stderr, "GPUassert: %s %s %d\n", cudaGetErrorString(code), file, line);
    // The error is reported here; left as the last error it would fail the next call's first error query.
    cudaGetLastError();
    gDeviceLeftByFailedCall = true;
    throw thrust::system_error(code, thrust::system::cuda_category(), std::string(file) + " " + std::to_string(line));
}

int GetPixelDistance(const unsigned char* image, int width, int height, float2 pos, int* distance, float4 area,
                     int minDistance, int maxDistance, partitionAttributes partition)
{
    return LookUpPixelDistance(image, width, height, pos, distance, area, minDistance, maxDistance, partition);
}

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

float2 RandomPointInRect(float2 a, float2 b)
{
    if (!HasCandidateRoom(a, b))
    {
        return make_float2(0.0f, 0.0f);
    }
    const float x = CandidateCoordinate(AxisOf(a.x, b.x), rand());
    const float y = CandidateCoordinate(AxisOf(a.y, b.y), rand());
    return make_float2(x, y);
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

// Replaces the caller's buffer with a malloc'd copy of the pixels; on failure nothing of the caller's changes.
bool HandOverPixels(const std::vector<unsigned char>& pixels, unsigned width, unsigned height,
                    unsigned char** imageData, unsigned* callerWidth, unsigned* callerHeight)
{
    unsigned char* copy = static_cast<unsigned char*>(malloc(pixels.size()));
    if (copy == nullptr)
    {
        fprintf(stderr, "Poisson sampling failed: no host memory for the %zu-byte copy of the image\n", pixels.size());
        return false;
    }
    std::memcpy(copy, pixels.data(), pixels.size());
    free(*imageData);
    *imageData = copy;
    *callerWidth = width;
    *callerHeight = height;
    return true;
}

// Shows only pixels that the image has.
void PrintImageDiagnostics(const unsigned char* image, unsigned width, unsigned height)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    printf("width is %f and height is %f\n", static_cast<double>(width), static_cast<double>(height));
    if (pixels > 50)
    {
        printf("random value is %i and %i\n", image[5], image[50]);
    }
    else if (pixels > 5)
    {
        printf("random value is %i\n", image[5]);
    }
    printf("last random value is %i", image[pixels - 1]);
}

unsigned char* CopyImageToDevice(const unsigned char* image, size_t pixels)
{
    unsigned char* deviceImage = nullptr;
    DeviceAllocate(&deviceImage, pixels, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemcpy(deviceImage, image, pixels, cudaMemcpyHostToDevice));
    return deviceImage;
}
} // namespace

int SamplePoissonDisk(std::vector<float>* outXY, int minDistance, int tries, const float4& area)
{
    DeviceTree tree{nullptr, nullptr, nullptr, 0, 0};
    tree.nodeCount = ComputeTreeSize(minDistance, &area, &tree.depth);
    if (tree.nodeCount == 0)
    {
        return RefuseSampling(minDistance, area);
    }
    ResetDeviceLeftByFailedCall();
    CUDA_CHECK(cudaSetDevice(0));
    SetUpTree(&tree, area);
    GrowLevels(UniformLaunches{minDistance, tries}, tree);
    return FinishSampling(tree, outXY);
}

int SamplePoissonDiskFromImage(std::vector<float>* outXY, unsigned char** imageData, unsigned* width, unsigned* height,
                               std::string pngPath, int tries, const float4& area, int minDistance, int maxDistance,
                               partitionAttributes partition)
{
    DeviceTree tree{nullptr, nullptr, nullptr, 0, 0};
    tree.nodeCount = ComputeTreeSize(minDistance, &area, &tree.depth);
    if (tree.nodeCount == 0)
    {
        return RefuseSampling(minDistance, area);
    }
    std::vector<unsigned char> pixels;
    unsigned decodedWidth = 0;
    unsigned decodedHeight = 0;
    const unsigned error = lodepng::decode(pixels, decodedWidth, decodedHeight, pngPath, LCT_GREY, 8);
    if (error != 0)
    {
        printf("error is %u", error);
        return kSamplingPngFailed;
    }
    if (!HandOverPixels(pixels, decodedWidth, decodedHeight, imageData, width, height))
    {
        return kSamplingOutOfHostMemory;
    }
    PrintImageDiagnostics(*imageData, *width, *height);
    ResetDeviceLeftByFailedCall();
    tree.image = CopyImageToDevice(*imageData, pixels.size());
    CUDA_CHECK(cudaSetDevice(0));
    LAUNCH(1, 1, TestWrite, tree.image, static_cast<int>(std::min<size_t>(5, pixels.size())), 1);
    CUDA_CHECK(cudaDeviceSynchronize());
    printf("numOfTotalCubes is %i\n", tree.nodeCount);
    SetUpTree(&tree, area);
    GrowLevels(ImageLaunches{width, height, tries, area, minDistance, maxDistance, partition}, tree);
    return FinishSampling(tree, outXY);
}

// ---------------------------------------------------------------------------------------------------------------------
// Diagnostics and tree upload (host)
// ---------------------------------------------------------------------------------------------------------------------

namespace
{
const char* const kNoPointToMigrate = "The given index to migrate does not point to valid point \n";
constexpr int kDistTestStackLimit = 2047;
constexpr int kDistTestStackRoom = kDistTestStackLimit + 4;
constexpr int kUploadBlockSize = 32;
constexpr unsigned kFileNotWritable = 79;
} // namespace

void MigrateAndThrow(int r, int tries, quadNode** nodes, int slot, int slots)
{
    MigrateAndThrowNode(SlotTree{nodes, slots, NodeHeap::Host}, slot, tries, RandCandidates{}, UniformDistance{r},
                        kNoPointToMigrate);
}

void MigrateAndThrow(int r, int tries, quadNode** flat, int index)
{
    MigrateAndThrowNode(FlatTree{*flat}, index, tries, RandCandidates{}, UniformDistance{r}, kNoPointToMigrate);
}

int UploadTree(quadNode** deviceNodes, quadNode** hostNodes, int depth, int count)
{
    const size_t bytes = static_cast<size_t>(count) * sizeof(quadNode);
    quadNode* deviceFlat = nullptr;
    DeviceAllocate(&deviceFlat, bytes, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemset(deviceFlat, 0, bytes));
    const int slots = TotalNodeCount(depth);
    CUDA_CHECK(
        cudaMemcpy(deviceNodes, hostNodes, static_cast<size_t>(slots) * sizeof(quadNode*), cudaMemcpyHostToDevice));
    if (hostNodes[0] != nullptr)
    {
        CUDA_CHECK(cudaMemcpy(deviceFlat, hostNodes[0], sizeof(quadNode), cudaMemcpyHostToDevice));
        CUDA_CHECK(static_cast<cudaError_t>(CopySubtreeToDevice(hostNodes, &deviceFlat, 0)));
    }
    // Every slot of the tree that has a record points at it, so that none keeps the host address copied above; the
    // slot array has only the tree's slots.
    const int linked = std::min(slots, count);
    LAUNCH(std::min(kMaxSamplingBlocks, (linked + kUploadBlockSize - 1) / kUploadBlockSize), kUploadBlockSize,
           SetpointerToData, deviceNodes, deviceFlat, linked);
    return 0;
}

int CopySubtreeToDevice(quadNode** hostNodes, quadNode** deviceFlat, int slot)
{
    const quadNode* node = hostNodes[slot];
    bool hasChild[4] = {false, false, false, false};
    for (int sector = 0; sector < 4; ++sector)
    {
        const quadNode* child = node->children[sector];
        if (child == nullptr)
        {
            continue;
        }
        hasChild[sector] = true;
        const int childSlot = 4 * slot + sector + 1;
        CUDA_CHECK(cudaMemcpy(&(*deviceFlat)[childSlot], child, sizeof(quadNode), cudaMemcpyHostToDevice));
        CUDA_CHECK(static_cast<cudaError_t>(CopySubtreeToDevice(hostNodes, deviceFlat, childSlot)));
    }
    LAUNCH(1, 1, SetArrayPartChildren, *deviceFlat, slot, hasChild[0], hasChild[1], hasChild[2], hasChild[3]);
    return 0;
}

void LinkFlatArray(quadNode** flat, int limit, int slot)
{
    quadNode* record = &(*flat)[slot];
    for (int sector = 0; sector < 4; ++sector)
    {
        record->children[sector] = slot < limit ? &(*flat)[4 * slot + sector + 1] : nullptr;
    }
    if (slot >= limit)
    {
        return;
    }
    for (int sector = 0; sector < 4; ++sector)
    {
        LinkFlatArray(flat, limit, 4 * slot + sector + 1);
    }
}

int distTest(quadNode** nodes, float2 p, int r)
{
    printf("\n ______Testing distance\n");
    int stack[kDistTestStackRoom];
    int top = 0;
    stack[top++] = 0;
    while (top > 0)
    {
        const int slot = stack[top - 1];
        printf("testing node within %i node\n", slot);
        --top;
        if (top > kDistTestStackLimit)
        {
            printf("stack overflow within distTest\n");
            return 0;
        }
        const quadNode* node = nodes[slot];
        if (node == nullptr)
        {
            continue;
        }
        if (PointDistance(node->pos, p) < static_cast<float>(r))
        {
            return 0;
        }
        for (int sector = 3; sector >= 0; --sector)
        {
            if (node->children[sector] != nullptr)
            {
                stack[top++] = 4 * slot + sector + 1;
            }
        }
    }
    return 1;
}

void GatherLeafPoints(const quadNode* node, std::vector<float>* out)
{
    if (node == nullptr)
    {
        return;
    }
    if (IsLeaf(node))
    {
        out->push_back(node->pos.x);
        out->push_back(node->pos.y);
        return;
    }
    for (const int sector : {2, 3, 0, 1})
    {
        const quadNode* child = node->children[sector];
        if (child != nullptr)
        {
            printf("root val is %f %f", child->pos.x, child->pos.y);
            GatherLeafPoints(child, out);
        }
    }
}

int LoadGreyImage(std::vector<unsigned char>* out, std::string path, unsigned* width, unsigned* height)
{
    const unsigned error = lodepng::decode(*out, *width, *height, path, LCT_GREY, 8);
    if (error != 0)
    {
        printf("error is %u", error);
        return 0;
    }
    return 1;
}

// A short write or a failed close is as much a failure to write the file as a failed open.
unsigned SaveNumberedPng(const unsigned char* buffer, size_t size, const char* name)
{
    for (unsigned long long number = 0;; ++number)
    {
        const std::filesystem::path candidate(std::string(name) + "_" + std::to_string(number) + ".png");
        std::error_code ignored;
        const std::filesystem::file_type type = std::filesystem::status(candidate, ignored).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none)
        {
            continue;
        }
        FILE* file = fopen(candidate.c_str(), "wb");
        if (file == nullptr)
        {
            return kFileNotWritable;
        }
        const bool written = fwrite(buffer, 1, size, file) == size;
        return fclose(file) == 0 && written ? 0 : kFileNotWritable;
    }
}

int RandomIntInRange(float lo, float hi)
{
    const int range = TruncateToInt(hi - lo + 1.0f);
    if (range < 1)
    {
        return TruncateToInt(lo);
    }
    return TruncateToInt(static_cast<float>(rand() % range) + lo);
}

int CellsPerSide(int level)
{
    return level < 0 ? 0 : static_cast<int>(powf(2.0f, static_cast<float>(level)));
}
