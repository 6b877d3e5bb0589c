// The render tree of an instanced mesh: its instances sorted into spatial clusters.
//
// [x] instances in Z-order of their X/Y position, cut into clusters of up to ClusterSize, each with the bounds
//     of its instances' positions and their largest X/Y scale
// [ ] levels above the clusters, mesh bounds (callers widen a cluster by their mesh's size), occlusion
#pragma once

#include "Geometry/Bounds.h"
#include "Geometry/GeometryMath.h"
#include "Geometry/InstanceBlocks.h"

#include <cstdint>
#include <vector>

namespace fenwold::engine
{

struct RenderCluster
{
    /** Bounds of the instances' translations. */
    Bounds3 bounds;
    /** Largest absolute X or Y scale among the cluster's instances. */
    float maxScaleXY = 0.0f;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct RenderTree
{
    static constexpr std::uint32_t ClusterSize = 64;

    /** Instance indices in tree order; clusters cover consecutive runs of it. */
    std::vector<std::uint32_t> sortedInstances;
    std::vector<RenderCluster> clusters;
};

/** Sorts the given instances into a fresh tree. */
RenderTree BuildRenderTree(const InstanceBlocks& instances);

} // namespace fenwold::engine
