// The nvcc build of the sampling library on a machine without a GPU: the first checked runtime call of a sampling call
// must fail through the check, whose exception this program confirms (the CTest script checks the "GPUassert" line
// on standard error).
#include <cstdio>
#include <vector>

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include "PoissonSampling.h"

int main()
{
    std::vector<float> points;
    try
    {
        SamplePoissonDisk(&points, 30, 30, make_float4(-1000, 1000, 1000, -1000));
    }
    catch (const thrust::system_error& error)
    {
        if (error.code().category() != thrust::cuda_category() || error.code().value() == 0 || !points.empty())
        {
            std::printf("unexpected failure: %s\n", error.what());
            return 1;
        }
        std::printf("caught thrust::system_error, CUDA code %d: %s\n", error.code().value(), error.what());
        return 0;
    }
    std::printf("sampling ran without an error\n");
    return 1;
}
