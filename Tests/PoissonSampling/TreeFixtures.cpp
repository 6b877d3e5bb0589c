/*
 * Builds quadtrees in host memory, fills them with random points and reads them back as a flat
 * copy or a brute-force nearest distance. The functions share one layout: slots in level order,
 * null when empty, with the children of slot i at 4 * i + 1 to 4 * i + 4. The constructor makes
 * the root in slot 0, and growth works down from there because each level hangs on the one above.
 */
#include "TreeFixtures.h"

#include <limits>

HostTree::HostTree(int depth, float2 cornerA, float2 cornerB, float2 rootPoint)
    : nodes(static_cast<size_t>(TotalNodeCount(depth)), nullptr)
{
    CreateNode(nodes.data(), rootPoint, cornerA, cornerB, 0);
}

HostTree::~HostTree()
{
    if (nodes[0] != nullptr)
    {
        // The root outlives DeleteSubtree and is deleted separately afterwards.
        DeleteSubtree(&nodes[0]);
        delete nodes[0];
    }
}

static float2 RandomPointIn(float2 first, float2 second, std::mt19937& random)
{
    // The corners may come in either order on each axis, but the distribution needs its lower
    // bound first.
    std::uniform_real_distribution<float> x(std::min(first.x, second.x), std::max(first.x, second.x));
    std::uniform_real_distribution<float> y(std::min(first.y, second.y), std::max(first.y, second.y));
    return make_float2(x(random), y(random));
}

void GrowRandomLevels(HostTree& tree, int depth, std::mt19937& random)
{
    for (int level = 0; level < depth; ++level)
    {
        const int slots = TotalNodeCount(level + 1);
        // Two running totals bound a level: level 1 spans slots 1 to 4. Level 0 relies on
        // TotalNodeCount(-1) being 0.
        for (int slot = TotalNodeCount(level - 1); slot < TotalNodeCount(level); ++slot)
        {
            quadNode* node = tree.nodes[slot];
            int own = kNoSector;
            // The sector that took the node's own point is left in own, so that the loop below
            // adds no second point there.
            if (node == nullptr || !MigratePoint(tree.Slots(), &own, slot, slots))
            {
                continue;
            }
            for (int sector = 0; sector < 4; ++sector)
            {
                float2 first{};
                float2 second{};
                GetSectorBounds(node->topLeft, node->botRight, sector, &first, &second);
                if (sector != own)
                {
                    InsertQuad(tree.Slots(), RandomPointIn(first, second, random), slot, slots);
                }
            }
        }
    }
}

std::vector<quadNode> FlatCopy(const HostTree& tree)
{
    // Sized once, since growing the vector later would break the links into it.
    std::vector<quadNode> flat(tree.nodes.size());
    for (size_t i = 0; i < tree.nodes.size(); ++i)
    {
        if (tree.nodes[i] == nullptr)
        {
            continue;
        }
        flat[i] = *tree.nodes[i];
        for (int sector = 0; sector < 4; ++sector)
        {
            if (flat[i].children[sector] != nullptr)
            {
                // Slot 2, sector 3 links to slot 12.
                flat[i].children[sector] = &flat[4 * i + sector + 1];
            }
        }
    }
    return flat;
}

float NearestByBruteForce(const HostTree& tree, float2 p)
{
    float nearest = std::numeric_limits<float>::infinity();
    for (const quadNode* node : tree.nodes)
    {
        if (node != nullptr)
        {
            nearest = std::min(nearest, PointDistance(node->pos, p));
        }
    }
    return nearest;
}
