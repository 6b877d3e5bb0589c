#pragma once

// The host steps of a sampling call: sizing the tree, bringing it back from the device and collecting its points.

#include <vector>

#include <cuda_runtime.h>

#include "QuadTree.h"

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
