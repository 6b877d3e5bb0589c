/*
 * Checks how instances are stored by index and how a render tree is built from them on demand.
 * Adding fills the store at once, while the tree and its render count change only on a build or a
 * clear. The tree tests follow its sorted index list back into the store to show that the clusters
 * cover each instance once and stay small in space.
 */
#include "Geometry/InstanceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace
{

using namespace fenwold::engine;

// The rotation is a unit quaternion, 0.36 + 0.64 = 1, and neither it nor the scale is the
// identity, so a comparison also notices lost rotation or scale. The larger of the X and Y scales
// is 2, which the cluster test relies on.
Transform At(float x, float y)
{
    return Transform{{0, 0, 0.6f, 0.8f}, {x, y, 7}, {1, 2, 3}};
}

TEST(InstanceStore, AddsReadsCountsAndClears)
{
    InstanceStore store;
    EXPECT_EQ(store.Add(At(1, 2)), 0u);
    EXPECT_EQ(store.Add(At(3, 4)), 1u);
    EXPECT_EQ(store.Count(), 2u);
    ASSERT_NE(store.Find(1), nullptr);
    EXPECT_EQ(*store.Find(1), At(3, 4));
    EXPECT_EQ(store.Find(2), nullptr);

    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Find(0), nullptr);
    // Indices start again at 0 after a clear, so indices kept from before it must not be reused.
    EXPECT_EQ(store.Add(At(5, 6)), 0u);
}

TEST(InstanceStore, KeepsEveryInstanceAcrossStorageBlocks)
{
    InstanceStore store;
    // Two full blocks and a partly filled third, so that indices on both sides of each block
    // boundary are read back.
    const std::size_t count = 2 * InstanceBlocks::BlockSize + 7;
    for (std::size_t i = 0; i < count; ++i)
    {
        store.Add(At(float(i), -float(i)));
    }
    ASSERT_EQ(store.Count(), count);
    for (std::size_t i = 0; i < count; ++i)
    {
        ASSERT_EQ(*store.Find(i), At(float(i), -float(i))) << i;
    }
    EXPECT_EQ(store.Find(count), nullptr);
}

TEST(InstanceStore, RenderCountCoversTheInstancesOfTheLastBuild)
{
    InstanceStore store;
    for (int i = 0; i < 3; ++i)
    {
        store.Add(At(float(i), 0));
    }
    EXPECT_EQ(store.RenderInstanceCount(), 0u);
    EXPECT_TRUE(store.IsRenderTreeOutdated());

    store.BuildRenderTreeIfOutdated();
    EXPECT_EQ(store.RenderInstanceCount(), 3u);
    EXPECT_FALSE(store.IsRenderTreeOutdated());

    store.Add(At(9, 9));
    // The new instance is stored but not yet in the tree, so the render count stays at 3 until the
    // next build.
    EXPECT_EQ(store.RenderInstanceCount(), 3u);
    store.BuildRenderTreeIfOutdated();
    EXPECT_EQ(store.RenderInstanceCount(), 4u);

    store.Clear();
    EXPECT_EQ(store.RenderInstanceCount(), 0u);
    // Clearing empties the tree as well, leaving nothing to rebuild.
    EXPECT_FALSE(store.IsRenderTreeOutdated());
}

float Area(const Bounds3& b)
{
    return (b.max.x - b.min.x) * (b.max.y - b.min.y);
}

TEST(InstanceStore, TreeSortsEveryInstanceOnceIntoCompactClusters)
{
    InstanceStore store;
    std::mt19937 random(4);
    std::uniform_real_distribution<float> coordinate(-5000, 5000);
    for (int i = 0; i < 1000; ++i)
    {
        store.Add(At(coordinate(random), coordinate(random)));
    }
    store.BuildRenderTree();
    const RenderTree& tree = store.Tree();

    std::vector<std::uint32_t> sorted = tree.sortedInstances;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> all(1000);
    std::iota(all.begin(), all.end(), 0u);
    // After sorting, equality with 0..999 proves that no index is missing or repeated.
    EXPECT_EQ(sorted, all);

    std::uint32_t next = 0;
    float clusterArea = 0;
    for (const RenderCluster& cluster : tree.clusters)
    {
        // Each cluster must begin where the previous one ended; together with the final total of
        // 1000 this rules out gaps and overlaps in the sorted list.
        EXPECT_EQ(cluster.first, next);
        EXPECT_LE(cluster.count, RenderTree::ClusterSize);
        next += cluster.count;
        for (std::uint32_t i = cluster.first; i < cluster.first + cluster.count; ++i)
        {
            // Cluster ranges count positions in the sorted list, not store indices, so each lookup
            // goes through sortedInstances.
            const Vec3 p = store.Find(tree.sortedInstances[i])->translation;
            EXPECT_TRUE(p.x >= cluster.bounds.min.x && p.x <= cluster.bounds.max.x && p.y >= cluster.bounds.min.y &&
                        p.y <= cluster.bounds.max.y);
        }
        EXPECT_EQ(cluster.maxScaleXY, 2.0f);
        clusterArea += Area(cluster.bounds);
    }
    EXPECT_EQ(next, 1000u);
    // Sorted in space, the 16 clusters together cover about the field once; in insertion order, each would
    // cover nearly all of it.
    EXPECT_LT(clusterArea, 3.0f * 10000.0f * 10000.0f);
}

} // namespace
