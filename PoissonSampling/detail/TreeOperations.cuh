#pragma once

// Tree operations shared by host and GPU code: the node record, sectors, node making, insertion and migration.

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

__host__ __device__ inline float AbsDifference(float a, float b)
{
    return a > b ? a - b : b - a;
}

__host__ __device__ inline float Larger(float a, float b)
{
    return a > b ? a : b;
}

__host__ __device__ inline float Smaller(float a, float b)
{
    return a < b ? a : b;
}

// Truncation toward zero that saturates like the GPU's float-to-int conversion (NaN gives 0).
__host__ __device__ inline int TruncateToInt(float value)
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

// The square of PointDistance, in the same single-precision steps.
__host__ __device__ inline float SquaredDistance(float2 a, float2 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

__host__ __device__ inline bool IsEmptyPoint(float2 p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Slots and child links are shared between the threads of a launch: a node is published only once it is filled,
// and readers see either nothing or the whole node.
__host__ __device__ inline void PublishNode(quadNode** place, quadNode* node)
{
#ifdef __CUDA_ARCH__
    __threadfence();
    *reinterpret_cast<quadNode* volatile*>(place) = node;
#else
    std::atomic_ref<quadNode*>(*place).store(node, std::memory_order_release);
#endif
}

__host__ __device__ inline quadNode* ReadNode(quadNode** place)
{
#ifdef __CUDA_ARCH__
    return *reinterpret_cast<quadNode* volatile*>(place);
#else
    return std::atomic_ref<quadNode*>(*place).load(std::memory_order_acquire);
#endif
}

__host__ __device__ inline quadNode* ReadChild(const quadNode* node, int sector)
{
    return ReadNode(const_cast<quadNode**>(&node->children[sector]));
}
} // namespace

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
    return sqrtf(SquaredDistance(a, b));
}

namespace
{
__host__ __device__ inline bool IsSmallestNode(const quadNode& node)
{
    return AbsDifference(node.topLeft.x, node.botRight.x) <= kSmallestNodeSide &&
           AbsDifference(node.topLeft.y, node.botRight.y) <= kSmallestNodeSide;
}

// The host nodes that the library made and has not released: a slot array may also hold nodes that live elsewhere
// (the records of a downloaded copy), and only its own does the library release.
class MadeHostNodes
{
public:
    void Add(const quadNode* node)
    {
        const std::lock_guard lock(mutex);
        made.insert(node);
    }
    bool Remove(const quadNode* node)
    {
        const std::lock_guard lock(mutex);
        return made.erase(node) != 0;
    }

private:
    std::mutex mutex;
    std::unordered_set<const quadNode*> made;
};

MadeHostNodes& HostNodes()
{
    static MadeHostNodes nodes;
    return nodes;
}

__host__ __device__ void* AllocateNodeMemory(NodeHeap heap)
{
#ifdef __CUDA_ARCH__
    (void)heap;
    return malloc(sizeof(quadNode));
#else
    if (heap == NodeHeap::Device)
    {
        return malloc(sizeof(quadNode));
    }
    void* memory = ::operator new(sizeof(quadNode), std::nothrow);
    if (memory != nullptr)
    {
        HostNodes().Add(static_cast<const quadNode*>(memory));
    }
    return memory;
#endif
}
} // namespace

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
        HostNodes().Remove(child);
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

    // Device nodes go with the device reset; a replaced host leaf that the library made would be lost. A replaced
    // node with children of its own (slots of a larger slot count may still name them) is left as it is, and so is
    // one that lives elsewhere.
    __host__ __device__ void ReleaseReplaced(quadNode* replaced) const
    {
#ifndef __CUDA_ARCH__
        if (heap == NodeHeap::Host && replaced != nullptr && IsLeaf(replaced) && HostNodes().Remove(replaced))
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
__host__ __device__ int TotalNodeCount(int level)
{
    int total = 0;
    for (int i = 0; i <= level; ++i)
    {
        total = total * 4 + 1;
    }
    return total;
}
