#pragma once

// Host quadtrees for the tests: a slot array that owns its nodes, grown level by level like the sampling kernel
// grows it, and its flat copy.

#include <ostream>
#include <random>
#include <vector>

#include "QuadTree.h"

struct HostTree
{
    std::vector<quadNode*> nodes;

    HostTree(int depth, float2 cornerA, float2 cornerB, float2 rootPoint);
    ~HostTree();
    HostTree(const HostTree&) = delete;
    HostTree& operator=(const HostTree&) = delete;

    quadNode** Slots() { return nodes.data(); }
    quadNode* Root() { return nodes[0]; }
};

/** A tree grown by GrowRandomLevels: its depth, the side of its square area and the seed of its points. */
struct RandomTreeCase
{
    int depth;
    float side;
    unsigned seed;
};

inline void PrintTo(const RandomTreeCase& c, std::ostream* os)
{
    *os << "depth " << c.depth << ", side " << c.side << ", seed " << c.seed;
}

/** Grows levels 0 to depth - 1: every node migrates its point and takes one random point in each other sector. */
void GrowRandomLevels(HostTree& tree, int depth, std::mt19937& random);

/** The tree's records in slot order, child links pointing into the returned array. */
std::vector<quadNode> FlatCopy(const HostTree& tree);

/** The distance from p to the nearest point in any slot, by looking at every slot. */
float NearestByBruteForce(const HostTree& tree, float2 p);
