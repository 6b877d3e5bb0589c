#pragma once

// The sampling library's kernels. Launch them with a one-dimensional grid on the default stream.

#include <cuda_runtime.h>
#include <curand_kernel.h>

#include "PoissonSampling.h"
#include "QuadTree.h"

/** Grows the nodes offset .. offset + count - 1 (root launch) by one level with a uniform minimum distance. */
__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots);
/** Grows the nodes offset + 4t + sector, t below count, by one level with a uniform minimum distance. */
__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots, int sector);
/** Grows the nodes in one sector position of a level whose nodes lie closer than minDistance across one axis: thread
 *  t walks line t of the count x count parents one level up (their column t for alongRows 0, their row t for 1) in
 *  order, so that no two nodes closer than minDistance grow at the same time. offset is the level's first slot. */
__global__ void cuda_SampleThrow(int minDistance, int tries, quadNode** nodes, int offset, int count,
                                 curandStateXORWOW* states, int slots, int sector, int alongRows);
/** The root launch with a minimum distance read per candidate from the density image. */
__global__ void cuda_SampleThrow(unsigned char* image, int width, int height, int tries, quadNode** nodes, int offset,
                                 int count, curandStateXORWOW* states, int slots, float4 area, int minDistance,
                                 int maxDistance, cudaPoissonSampling::partitionAttributes partition);
/** The sector launch with a minimum distance read per candidate from the density image. */
__global__ void cuda_SampleThrow(unsigned char* image, int width, int height, int tries, quadNode** nodes, int offset,
                                 int count, curandStateXORWOW* states, int slots, float4 area, int minDistance,
                                 int maxDistance, cudaPoissonSampling::partitionAttributes partition, int sector);

/** Initialises states 0 .. count - 1, state i on subsequence i of seed, two outputs in. */
__global__ void Setup_rand(curandStateXORWOW* states, int seed, int count);
/** Makes the root in slot 0 with a random whole-unit point inside the corners (one thread, draws from state 0). */
__global__ void InitNode(quadNode** nodes, float2 cornerA, float2 cornerB, curandStateXORWOW* states);
/** Copies slots from .. to - 1 into the flat array, and the children of slots at or above limit too. */
__global__ void MoveMemoryToArray(quadNode** nodes, quadNode* flat, int from, int to, int limit);
/** Copies slot j of the block's thread j into the flat array. */
__global__ void MoveMemoryToArray(quadNode** nodes, quadNode* flat);
/** Points slots 0 .. count - 1 at the flat array's records. */
__global__ void SetpointerToData(quadNode** nodes, quadNode* flat, int count);
/** Links record index to its child records where the flags say a child exists. */
__global__ void SetArrayPartChildren(quadNode* flat, int index, bool hasChild0, bool hasChild1, bool hasChild2,
                                     bool hasChild3);

/** Prints pixels 0 .. width * height - 1 (every launched thread prints them all). */
__global__ void TestWrite(unsigned char* image, int width, int height);
__global__ void TestIntWrite(unsigned char* image, int count);
__global__ void testCRand(curandStateXORWOW* states);
__global__ void TestOfRootIntegrity(quadNode** nodes, int count);
__global__ void TestOfRootIntegrity(quadNode* flat, int count, float2 unusedA, float2 unusedB, float2 unusedC);
