#pragma once

// The host stages of a sampling call, in the order the entry points run them: sizing the tree, selecting the
// device, setting up the tree, growing it level by level, and bringing it back with its points.

#include <vector>

#include <cuda_runtime.h>
#include <curand_kernel.h>

#include "PoissonSampling.h"
#include "QuadTree.h"

/** The device side of one sampling call: the area, the tree's size, and what the call allocated. */
struct DeviceTree
{
    float4 area;
    int depth;
    int nodeCount;
    curandStateXORWOW* states;
    quadNode** nodes;
    unsigned char* image;
};

/** The sampling launches of the uniform entry point. */
struct UniformLaunches
{
    int minDistance;
    int tries;

    void Root(const DeviceTree& tree) const;
    void Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots, int sector) const;
    /** Grows a level whose nodes lie closer than minDistance across an axis a line of parents per thread, and says
     *  so; false (nothing launched) for a level that the sector launches grow. */
    bool GrowsLines(const DeviceTree& tree, int level) const;
};

/** The sampling launches of the image entry point; width and height are read at every launch. */
struct ImageLaunches
{
    const unsigned* width;
    const unsigned* height;
    int tries;
    float4 area;
    int minDistance;
    int maxDistance;
    cudaPoissonSampling::partitionAttributes partition;

    void Root(const DeviceTree& tree) const;
    void Sector(int grid, int block, const DeviceTree& tree, int offset, int count, int slots, int sector) const;
    bool GrowsLines(const DeviceTree& tree, int level) const;
};

/** The tree for area at minDistance: its depth and node count (0 when no tree fits); nothing is allocated. */
DeviceTree PlanTree(const float4& area, int minDistance);
/** Resets a device that a failed call left behind, then selects device 0. */
void SelectDevice();
/** Random states seeded with NextCallSeed, the cleared slot array, the device heap limit and the root; the C run
 *  time's generator takes the same seed. */
void SetUpTree(DeviceTree* tree);
/** Level 0 is the root launch; level L from 1 to depth - 1 grows level L + 1. Each ends with the error query and the
 *  synchronisation. */
void GrowLevel(const UniformLaunches& launches, const DeviceTree& tree, int level);
void GrowLevel(const ImageLaunches& launches, const DeviceTree& tree, int level);
/** Downloads the tree, appends its deepest level's points, frees the call's device memory and resets the device. */
int FinishSampling(const DeviceTree& tree, std::vector<float>* outXY);

/** The seed of a sampling call: the clock in seconds, or one more than the last call's seed where the clock has not
 *  moved past it, so that no two calls of a process draw the same numbers. */
int NextCallSeed();
/** Slots chunkFrom .. chunkTo - 1 of chunk (of chunks) of the download of slots 0 .. to - 1. */
void DownloadChunk(int chunk, int chunks, int to, int* chunkFrom, int* chunkTo);

/** Writes the depth D at which a deepest cell's longer side is at most sqrt(2) x minDistance and returns
 *  TotalNodeCount(D); returns 0 (depth -1) when no tree fits: minDistance below 1, or deeper than kDeepestLevel. */
int ComputeTreeSize(int minDistance, const float4* area, int* depth);
/** The same, writing the running total and depth at every step. */
int ComputeTreeSize(int minDistance, const float4* area, int* total, int* depth);

/** Copies the device tree of the given depth into hostCopy (nodeCount records), slots without a node zero-filled. */
void DownloadTree(quadNode** nodes, quadNode* hostCopy, int depth, int nodeCount);
/** Appends x, y of every record of level depth that holds a point, in slot order. */
void CollectLeafPoints(const quadNode* flat, std::vector<float>* outXY, int depth);
/** A whole-unit point at least one unit inside the rectangle, x then y from rand(); (0,0) without drawing when the
 *  rectangle is less than 2 units wide or high. */
float2 RandomPointInRect(float2 a, float2 b);
