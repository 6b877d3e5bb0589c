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
} // namespace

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
