/*
 * Builds a render tree by sorting instances along a Z-order curve over their X/Y positions and
 * cutting the sorted list into runs. Neighbours on the curve tend to lie close together, which
 * keeps the bounds of each run small. Each instance becomes one 64-bit key with the curve code
 * above its index, so a plain integer sort yields the order. The clusters then refer to ranges of
 * the sorted indices, not to the transforms themselves.
 */
#include "Geometry/RenderTree.h"

#include <algorithm>
#include <cmath>

namespace fenwold::engine
{
namespace
{

/** Spreads the low 16 bits of v to the even bit positions. */
std::uint32_t SpreadBits(std::uint32_t v)
{
    // Each step halves the groups of bits and moves them apart, leaving the odd positions free for
    // the other coordinate. Binary 1011 becomes 1000101.
    v &= 0xFFFFu;
    v = (v | (v << 8)) & 0x00FF00FFu;
    v = (v | (v << 4)) & 0x0F0F0F0Fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
}

// Maps a coordinate to 0..65535, the 16 bits SpreadBits keeps. With low 0 and extent 4, the value
// 1 gives 0.25 * 65535, cut to 16383. The clamp catches rounding beyond the ends.
std::uint32_t Quantize(float value, float low, float inverseExtent)
{
    const float unit = std::clamp((value - low) * inverseExtent, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(unit * 65535.0f);
}

/** (Z-order code << 32) | index, sorted. */
std::vector<std::uint64_t> SortedKeys(const InstanceBlocks& instances)
{
    // Reading the first instance requires a non-empty store, which BuildRenderTree checks
    // beforehand.
    float lowX = instances[0].translation.x;
    float lowY = instances[0].translation.y;
    float highX = lowX;
    float highY = lowY;
    for (std::size_t i = 0; i < instances.Size(); ++i)
    {
        const Transform& instance = instances[i];
        lowX = std::min(lowX, instance.translation.x);
        lowY = std::min(lowY, instance.translation.y);
        highX = std::max(highX, instance.translation.x);
        highY = std::max(highY, instance.translation.y);
    }
    // When all instances share a coordinate, a factor of 0 puts them all in cell 0 instead of
    // dividing by zero.
    const float inverseX = highX > lowX ? 1.0f / (highX - lowX) : 0.0f;
    const float inverseY = highY > lowY ? 1.0f / (highY - lowY) : 0.0f;
    std::vector<std::uint64_t> keys(instances.Size());
    for (std::size_t i = 0; i < instances.Size(); ++i)
    {
        const Vec3 p = instances[i].translation;
        const std::uint64_t code =
            SpreadBits(Quantize(p.x, lowX, inverseX)) | (SpreadBits(Quantize(p.y, lowY, inverseY)) << 1);
        // The index in the low half breaks ties between equal codes, so the order is repeatable.
        // It must fit 32 bits or it would spill into the code.
        keys[i] = (code << 32) | i;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

RenderCluster MakeCluster(const InstanceBlocks& instances, const std::vector<std::uint32_t>& sorted,
                          std::uint32_t first, std::uint32_t count)
{
    RenderCluster cluster;
    cluster.first = first;
    cluster.count = count;
    // Starting from a real position keeps the origin out of the bounds when no instance is near
    // it.
    cluster.bounds = {instances[sorted[first]].translation, instances[sorted[first]].translation};
    for (std::uint32_t i = first; i < first + count; ++i)
    {
        const Transform& instance = instances[sorted[i]];
        const Vec3 p = instance.translation;
        cluster.bounds.min = {std::min(cluster.bounds.min.x, p.x), std::min(cluster.bounds.min.y, p.y),
                              std::min(cluster.bounds.min.z, p.z)};
        cluster.bounds.max = {std::max(cluster.bounds.max.x, p.x), std::max(cluster.bounds.max.y, p.y),
                              std::max(cluster.bounds.max.z, p.z)};
        cluster.maxScaleXY = std::max({cluster.maxScaleXY, std::abs(instance.scale.x), std::abs(instance.scale.y)});
    }
    return cluster;
}

} // namespace

RenderTree BuildRenderTree(const InstanceBlocks& instances)
{
    RenderTree tree;
    if (instances.Size() == 0)
    {
        return tree;
    }
    {
        // The inner scope frees the keys before the clusters are allocated. The cast below drops
        // the code and leaves the index.
        const std::vector<std::uint64_t> keys = SortedKeys(instances);
        tree.sortedInstances.resize(keys.size());
        std::transform(keys.begin(), keys.end(), tree.sortedInstances.begin(),
                       [](std::uint64_t key) { return static_cast<std::uint32_t>(key); });
    }
    const auto total = static_cast<std::uint32_t>(instances.Size());
    // Rounds up: 130 instances need (130 + 63) / 64 = 3 clusters, the last one holding 2.
    tree.clusters.reserve((total + RenderTree::ClusterSize - 1) / RenderTree::ClusterSize);
    for (std::uint32_t first = 0; first < total; first += RenderTree::ClusterSize)
    {
        tree.clusters.push_back(
            MakeCluster(instances, tree.sortedInstances, first, std::min(RenderTree::ClusterSize, total - first)));
    }
    return tree;
}

} // namespace fenwold::engine
