// On a machine without a GPU the probe's first checked call must fail through the check: the program confirms the
// exception (the CTest script checks the "GPUassert" line on standard error).
#include "GpuProbe.h"

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include <cstdio>

int main()
{
    float points[2 * 16];
    try
    {
        RunGpuProbe(points, 16);
    }
    catch (const thrust::system_error& error)
    {
        if (error.code().category() != thrust::cuda_category() || error.code().value() == 0)
        {
            std::printf("thrust::system_error outside the CUDA category: %s\n", error.what());
            return 1;
        }
        std::printf("caught thrust::system_error, CUDA code %d: %s\n", error.code().value(), error.what());
        return 0;
    }
    std::printf("the probe ran without an error\n");
    return 1;
}
