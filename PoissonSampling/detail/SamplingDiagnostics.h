#pragma once

// Host operations of the sampling library that no sampling call uses: the host forms of the kernel's step, a tree
// upload, checks and traversals, PNG helpers and small numeric functions.

#include <cstddef>
#include <string>
#include <vector>

#include "QuadTree.h"

/** The sampling step for the node in slot: migrate its point, then up to tries rand() candidates per other sector,
 *  accepted farther than r from every point. Sectors too narrow for a whole-unit candidate are skipped. */
void MigrateAndThrow(int r, int tries, quadNode** nodes, int slot, int slots);
/** The same on a flat node array (*flat is its base), inserting from the root. */
void MigrateAndThrow(int r, int tries, quadNode** flat, int index);

/** Copies a host slot array's tree into a device flat array of count records (count at least TotalNodeCount(depth))
 *  and points the device slots at it. The flat array goes with the next device reset. Returns 0. */
int UploadTree(quadNode** deviceNodes, quadNode** hostNodes, int depth, int count);
int CopySubtreeToDevice(quadNode** hostNodes, quadNode** deviceFlat, int slot);
/** Links every record below limit in the subtree of slot to its four child records; the others get no children. */
void LinkFlatArray(quadNode** flat, int limit, int slot);

/** 1 when no node of the tree lies closer than r to p, else 0; visits every node and says so. */
int distTest(quadNode** nodes, float2 p, int r);
/** Appends x, y of every leaf below node, children in the order 2, 3, 0, 1. */
void GatherLeafPoints(const quadNode* node, std::vector<float>* out);

/** Decodes the PNG at path to 8-bit grey; 1, or 0 after "error is <code>". */
int LoadGreyImage(std::vector<unsigned char>* out, std::string path, unsigned* width, unsigned* height);
/** Writes buffer to the first free name "<name>_<n>.png"; 0, or 79 when it cannot be written. */
unsigned SaveNumberedPng(const unsigned char* buffer, std::size_t size, const char* name);

/** int(float(rand() mod int(hi - lo + 1)) + lo); lo without drawing when hi is below lo. */
int RandomIntInRange(float lo, float hi);
/** 2^level, 0 for a negative level. */
int CellsPerSide(int level);
