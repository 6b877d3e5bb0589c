#pragma once

// The nearest-point search of host and GPU code.

namespace
{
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

// The sampling kernel's acceptance test. The search measures every node but those that contain p and have children,
// and in the sampling tree every node's point lies in its rectangle; so on a tree no deeper than kNearSearchDepth,
// where the search never meets its limits, "a measured point lies within r of p" is what HasPointWithin decides.
// This answers it looking at the children of the node being grown first, then at the nodes whose rectangle comes
// within reach of p below the lowest ancestor that holds the whole reach (no point outside it can be near), and stops
// at the first point within r.
constexpr int kNearSearchDepth = 12;
// Each node taken off the stack puts back at most four children.
constexpr int kNearStackRoom = 3 * kNearSearchDepth + 4;

__host__ __device__ inline bool HasChildren(const quadNode* node)
{
    return ReadChild(node, 0) != nullptr || ReadChild(node, 1) != nullptr || ReadChild(node, 2) != nullptr ||
           ReadChild(node, 3) != nullptr;
}

// PointDistance(q, p) <= r. The host takes the square root only where the squares leave it open: a square at
// most r^2 has a root at most r, and one above (r + 1)^2 a root that cannot round down to r.
__host__ __device__ inline bool IsPointWithin(float2 q, float2 p, float r)
{
#ifdef __CUDA_ARCH__
    return PointDistance(q, p) <= r;
#else
    const float squared = SquaredDistance(q, p);
    const double bound = static_cast<double>(r);
    if (static_cast<double>(squared) <= bound * bound)
    {
        return true;
    }
    if (static_cast<double>(squared) > (bound + 1.0) * (bound + 1.0))
    {
        return false;
    }
    return sqrtf(squared) <= r;
#endif
}

__host__ __device__ inline bool IsWithin(const quadNode* node, float2 p, float r)
{
    return IsPointWithin(node->pos, p, r);
}

// The distance beyond r at which a rectangle may still hold a point within r: rounding may put a point a little
// outside its rectangle.
__host__ __device__ inline float ReachOf(float2 p, float r)
{
    return r + 1.0f + (fabsf(p.x) + fabsf(p.y)) * 1e-5f;
}

// The distance from v to the range between a and b, either way round.
__host__ __device__ inline float AxisGap(float v, float a, float b)
{
    return Larger(0.0f, Larger(Smaller(a, b) - v, v - Larger(a, b)));
}

// Whether the node's rectangle holds every point within reach of the rectangle from low to high (a point where
// low and high are one).
__host__ __device__ inline bool HoldsReach(const quadNode* node, float2 low, float2 high, float reach)
{
    return Smaller(node->topLeft.x, node->botRight.x) + reach < low.x &&
           high.x < Larger(node->topLeft.x, node->botRight.x) - reach &&
           Smaller(node->topLeft.y, node->botRight.y) + reach < low.y &&
           high.y < Larger(node->topLeft.y, node->botRight.y) - reach;
}

template <class Tree> __host__ __device__ bool AnyChildWithin(const Tree& tree, int slot, float2 p, float r)
{
    const quadNode* node = tree.Node(slot);
    for (int sector = 0; node != nullptr && sector < 4; ++sector)
    {
        const quadNode* child = ReadChild(node, sector);
        const bool measured =
            child != nullptr && (!HasChildren(child) || !IsInRect(p, child->topLeft, child->botRight));
        if (measured && IsWithin(child, p, r))
        {
            return true;
        }
    }
    return false;
}

// The sectors' rectangles are worked out from the node's own, as insertion made them, so that a child is read only
// when it comes within reach. The leaf children of the grown node were measured already.
template <class Tree>
__host__ __device__ bool AnyNodeWithin(const quadNode* start, const quadNode* grown, float2 p, float r, float reach)
{
    const float squaredReach = reach * reach;
    const quadNode* stack[kNearStackRoom];
    int top = 0;
    stack[top++] = start;
    while (top > 0)
    {
        const quadNode* node = stack[--top];
        const quadNode* children[4];
        bool hasChild = false;
        for (int sector = 0; sector < 4; ++sector)
        {
            children[sector] = ReadChild(node, sector);
            hasChild = hasChild || children[sector] != nullptr;
        }
        const float2 a = node->topLeft;
        const float2 b = node->botRight;
        const bool contains = IsInRect(p, a, b);
        if (!(contains && hasChild) && IsWithin(node, p, r))
        {
            return true;
        }
        if (!hasChild)
        {
            continue;
        }
        const float midX = a.x + (a.x > b.x ? -1.0f : 1.0f) * (AbsDifference(a.x, b.x) * 0.5f);
        const float midY = a.y + (a.y < b.y ? 1.0f : -1.0f) * (AbsDifference(a.y, b.y) * 0.5f);
        const float gapX[2] = {AxisGap(p.x, a.x, midX), AxisGap(p.x, midX, b.x)};
        const float gapY[2] = {AxisGap(p.y, a.y, midY), AxisGap(p.y, midY, b.y)};
        // The child that holds p goes on last, to be searched first.
        int holder = -1;
        for (int sector = 0; sector < 4; ++sector)
        {
            const float dx = gapX[sector & 1];
            const float dy = gapY[sector >> 1];
            if (children[sector] == nullptr || dx * dx + dy * dy > squaredReach ||
                (node == grown && !HasChildren(children[sector])))
            {
                continue;
            }
            if (holder < 0 && dx == 0.0f && dy == 0.0f)
            {
                holder = sector;
            }
            else
            {
                stack[top++] = children[sector];
            }
        }
        if (holder >= 0)
        {
            stack[top++] = children[holder];
        }
    }
    return false;
}

template <class Tree> __host__ __device__ bool AnyPointNear(const Tree& tree, int grown, float2 p, float r)
{
    const quadNode* root = tree.Node(0);
    if (root == nullptr || !IsInRect(p, root->topLeft, root->botRight))
    {
        return false;
    }
    if (AnyChildWithin(tree, grown, p, r))
    {
        return true;
    }
    const float reach = ReachOf(p, r);
    int start = grown;
    while (start > 0 && !HoldsReach(tree.Node(start), p, p, reach))
    {
        start = (start - 1) / 4;
    }
    return AnyNodeWithin<Tree>(tree.Node(start), tree.Node(grown), p, r, reach);
}

// The same test for the candidates of one grown node at one minimum distance, the kernel's uniform case. Every point
// that can lie within reach of the node is listed once, when the node starts throwing: the points of the nodes
// around it (they hold no candidate, which lies inside the node) and of its own children (leaves, re-read after each
// insertion). A candidate is then measured against the list alone. A node with too much around it, a child that is
// not a leaf or a candidate outside the node leaves the test to AnyPointNear.
constexpr int kNearListRoom = 64;

struct NearList
{
    float r;
    float2 around[kNearListRoom];
    int aroundCount;
    float2 own[4];
    int ownCount;
    bool complete;
    float2 low;
    float2 high;
    float reach;
};

__host__ __device__ inline bool ListOwnChildren(const quadNode* grown, NearList* list)
{
    list->ownCount = 0;
    for (int sector = 0; sector < 4; ++sector)
    {
        const quadNode* child = ReadChild(grown, sector);
        if (child == nullptr)
        {
            continue;
        }
        if (HasChildren(child))
        {
            return false;
        }
        list->own[list->ownCount++] = child->pos;
    }
    // A grown node that kept its point without a child for it is a leaf, and holds the candidate.
    if (list->ownCount == 0)
    {
        list->own[list->ownCount++] = grown->pos;
    }
    return true;
}

template <class Tree>
__host__ __device__ bool ListNodesAround(const Tree& tree, int slot, const quadNode* grown, NearList* list)
{
    const float squaredReach = list->reach * list->reach;
    const float reach = list->reach;
    int start = slot;
    while (start > 0 && !HoldsReach(tree.Node(start), list->low, list->high, reach))
    {
        start = (start - 1) / 4;
    }
    const quadNode* stack[kNearStackRoom];
    int top = 0;
    stack[top++] = tree.Node(start);
    while (top > 0)
    {
        const quadNode* node = stack[--top];
        if (node == grown)
        {
            continue;
        }
        const float2 a = node->topLeft;
        const float2 b = node->botRight;
        const bool holdsGrown = IsInRect(list->low, a, b) && IsInRect(list->high, a, b);
        if (!holdsGrown)
        {
            const float dx = AxisGap(node->pos.x, list->low.x, list->high.x);
            const float dy = AxisGap(node->pos.y, list->low.y, list->high.y);
            if (dx * dx + dy * dy <= squaredReach)
            {
                if (list->aroundCount == kNearListRoom)
                {
                    return false;
                }
                list->around[list->aroundCount++] = node->pos;
            }
        }
        const float midX = a.x + (a.x > b.x ? -1.0f : 1.0f) * (AbsDifference(a.x, b.x) * 0.5f);
        const float midY = a.y + (a.y < b.y ? 1.0f : -1.0f) * (AbsDifference(a.y, b.y) * 0.5f);
        const float lowX[2] = {Smaller(a.x, midX), Smaller(midX, b.x)};
        const float highX[2] = {Larger(a.x, midX), Larger(midX, b.x)};
        const float lowY[2] = {Smaller(a.y, midY), Smaller(midY, b.y)};
        const float highY[2] = {Larger(a.y, midY), Larger(midY, b.y)};
        for (int sector = 0; sector < 4; ++sector)
        {
            const quadNode* child = ReadChild(node, sector);
            const int sx = sector & 1;
            const int sy = sector >> 1;
            const float dx = Larger(0.0f, Larger(lowX[sx] - list->high.x, list->low.x - highX[sx]));
            const float dy = Larger(0.0f, Larger(lowY[sy] - list->high.y, list->low.y - highY[sy]));
            if (child != nullptr && dx * dx + dy * dy <= squaredReach)
            {
                stack[top++] = child;
            }
        }
    }
    return true;
}

template <class Tree> __host__ __device__ void MakeNearList(const Tree& tree, int slot, float r, NearList* list)
{
    list->r = r;
    list->complete = false;
    list->aroundCount = 0;
    list->ownCount = 0;
    const quadNode* grown = tree.Node(slot);
    if (grown == nullptr || tree.Node(0) == nullptr)
    {
        return;
    }
    list->low = make_float2(Smaller(grown->topLeft.x, grown->botRight.x), Smaller(grown->topLeft.y, grown->botRight.y));
    list->high = make_float2(Larger(grown->topLeft.x, grown->botRight.x), Larger(grown->topLeft.y, grown->botRight.y));
    const float2 farthest =
        make_float2(Larger(fabsf(list->low.x), fabsf(list->high.x)), Larger(fabsf(list->low.y), fabsf(list->high.y)));
    list->reach = ReachOf(farthest, r);
    list->complete = ListOwnChildren(grown, list) && ListNodesAround(tree, slot, grown, list);
}

__host__ __device__ inline bool IsListed(const NearList& list, float2 p, float r)
{
    return list.complete && r <= list.r && list.low.x < p.x && p.x < list.high.x && list.low.y < p.y &&
           p.y < list.high.y;
}

__host__ __device__ inline bool AnyListedWithin(const float2* points, int count, float2 p, float r)
{
    for (int i = 0; i < count; ++i)
    {
        if (IsPointWithin(points[i], p, r))
        {
            return true;
        }
    }
    return false;
}

template <class Tree>
__host__ __device__ bool HasListed(const Tree& tree, const NearList& list, int grown, float2 p, float r)
{
    if (!IsListed(list, p, r))
    {
        return AnyPointNear(tree, grown, p, r);
    }
    return AnyListedWithin(list.own, list.ownCount, p, r) || AnyListedWithin(list.around, list.aroundCount, p, r);
}
} // namespace

__host__ __device__ int FindNearest(quadNode** nodes, float2 p, float* best)
{
    return FindNearestIn(SlotTree{nodes, 0, NodeHeap::Host}, p, best);
}

__host__ __device__ int FindNearest(quadNode* flat, float2 p, float* best)
{
    return FindNearestIn(FlatTree{flat}, p, best);
}

__host__ __device__ bool HasPointNear(quadNode** nodes, int grown, float2 p, float r)
{
    return AnyPointNear(SlotTree{nodes, 0, NodeHeap::Host}, grown, p, r);
}

__host__ __device__ bool HasListedPointNear(quadNode** nodes, int grown, float2 p, float r)
{
    const SlotTree tree{nodes, 0, NodeHeap::Host};
    NearList list;
    MakeNearList(tree, grown, r, &list);
    return HasListed(tree, list, grown, p, r);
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
