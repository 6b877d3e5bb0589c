#pragma once

// A uniform sampling call cut into its stages (set-up, root, each level, download and release), run with the
// library's own kernels and host steps in the order and sizes of SamplePoissonDisk, so that each stage can be timed.

#include <vector>

#include "QuadTree.h"
#include "SamplingKernels.h"

class StagedCall
{
public:
    StagedCall(float4 area, int minDistance, int tries);

    int Depth() const { return depth; }
    int NodeCount() const { return nodeCount; }

    void SetUp();
    /** Level 0 is the root launch; levels 1 to Depth() - 1 are the sector launches. */
    void GrowLevel(int level);
    void DownloadAndRelease(std::vector<float>* outXY);

private:
    float4 area;
    int minDistance;
    int tries;
    int depth = 0;
    int nodeCount = 0;
    curandStateXORWOW* states = nullptr;
    quadNode** nodes = nullptr;
};
