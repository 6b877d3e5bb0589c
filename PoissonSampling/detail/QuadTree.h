#pragma once

// The sampling library's quadtree: node record, slot array and flat node array, and the tree operations that GPU
// kernels and host code share. Slot array: slot 0 is the root, the child of slot i for sector s is slot 4i + s + 1.
// Flat node array: the records themselves in slot order.

#include <cstdint>

#include <cuda_runtime.h>

struct quadNode
{
    float2 pos;
    float2 topLeft;
    float2 botRight;
    quadNode* children[4];
    uint8_t flag;

    /** An empty record: no point, both corners (0,0), no children. */
    __host__ __device__ quadNode();
    __host__ __device__ quadNode(float2 point, float2 firstCorner, float2 secondCorner);
};
static_assert(sizeof(quadNode) == 64, "device and host copy nodes as whole 64-byte records");

/** Where the slot-array operations take new nodes from: the device heap (GPU code) or the global operator new. */
enum class NodeHeap
{
    Device,
    Host
};

/** GetSector's answer for a point outside the node. */
constexpr int kNoSector = 4;

__host__ __device__ bool IsInRange(float v, float a, float b);
/** Edges included; the corners may come in any order. */
__host__ __device__ bool IsInRect(float2 p, float2 a, float2 b);
/** 0 to 3, or kNoSector (with a message) for a point outside the node. Centre lines go to the lower sector. */
__host__ __device__ int GetSector(float2 p, float2 topLeft, float2 botRight);
/** Corners of a sector's rectangle, in the node's orientation; an invalid sector leaves both untouched. */
__host__ __device__ void GetSectorBounds(float2 topLeft, float2 botRight, int sector, float2* first, float2* second);
/** Whole-unit lower bound of the distance from p to the rectangle; 0 inside or on an edge. */
__host__ __device__ int DistanceToRect(float2 p, float2 a, float2 b);
__host__ __device__ float PointDistance(float2 a, float2 b);

/** Makes a node and publishes it in nodes[slot]; null (with a message) when no memory is left. */
__host__ __device__ quadNode* CreateNode(quadNode** nodes, float2 point, float2 topLeft, float2 botRight, int slot,
                                         NodeHeap heap = NodeHeap::Host);
/** Writes a fresh record over record index of the flat array *flat and returns its address. */
__host__ __device__ quadNode* CreateNodeInArray(quadNode** flat, float2 point, float2 topLeft, float2 botRight,
                                                int index);
__host__ __device__ bool IsLeaf(const quadNode* node);
/** Releases every descendant of *node (host nodes only) and clears its child links; *node itself stays. */
void DeleteSubtree(quadNode** node);

/** Inserts point below slot start; false only when a node of at most 1 x 1 would have to be split. Slots whose
 *  children would lie at or beyond slots get none. A leaf child that the new node replaces is released when the
 *  library made it (host heap), and left alone otherwise (a record of the caller's, a device node). */
__host__ __device__ bool InsertQuad(quadNode** nodes, float2 point, int start, int slots,
                                    NodeHeap heap = NodeHeap::Host);
/** Inserts point below record start of the flat array *flat, writing new records in place. */
__host__ __device__ bool InsertQuad(quadNode** flat, float2 point, int start);
/** InsertQuad from the flat array's root, with a message when it fails. */
__host__ __device__ bool AddNode(quadNode** flat, float2 point);
__host__ __device__ bool AddNode(quadNode** nodes, float2 point, int start, int slots, NodeHeap heap = NodeHeap::Host);
/** Copies the node's point one level down into its own sector's child; false for a node without a point. */
__host__ __device__ bool MigratePoint(quadNode** nodes, int* sector, int index, int slots,
                                      NodeHeap heap = NodeHeap::Host);
/** The same from the flat array's root. */
__host__ __device__ bool MigratePoint(quadNode** flat, int* sector, int index);

/** Lowers *best to the distance of the nearest point to p; 0 when a search limit stopped it (*best as reached). */
__host__ __device__ int FindNearest(quadNode** nodes, float2 p, float* best);
__host__ __device__ int FindNearest(quadNode* flat, float2 p, float* best);
__host__ __device__ void PushChildIfNear(int slot, const quadNode* child, float2 p, float* best, int* list, int* count,
                                         int s);
/** True when the tree holds a point within r of p (search started at r + 1). */
__host__ __device__ bool HasPointWithin(quadNode** nodes, float2 p, float r);
/** The same on a flat array (search started at r + 5). */
__host__ __device__ bool HasPointWithin(quadNode* flat, float2 p, float r);

/** The sampling kernel's test of candidate p of the node in slot grown, HasPointWithin's answer from the nodes that
 *  come within reach of p: for trees of at most 12 levels whose points lie in their rectangles, as sampling grows
 *  them. */
__host__ __device__ bool HasPointNear(quadNode** nodes, int grown, float2 p, float r);
/** The same from the list of the points around the grown node that the kernel makes once per node. */
__host__ __device__ bool HasListedPointNear(quadNode** nodes, int grown, float2 p, float r);

/** 4^0 + ... + 4^level, the slots of levels 0 to level; 0 below level 0. Exact for levels up to kDeepestLevel. */
__host__ __device__ int TotalNodeCount(int level);
/** The deepest level whose slot count fits an int. */
constexpr int kDeepestLevel = 15;
