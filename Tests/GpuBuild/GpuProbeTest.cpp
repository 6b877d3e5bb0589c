/*
 * Runs the probe on the CUDA layer twice, once to the end and once with an allocation made to
 * fail, and checks the points, the error and the memory left over.
 */
#include "GpuProbe.h"

#include "CudaLayer/TestHooks.h"

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include <gtest/gtest.h>

TEST(GpuProbe, TheNvccSourceRunsOnTheCpuLayer)
{
    constexpr int count = 300;
    float points[2 * count];
    RunGpuProbe(points, count);
    for (int i = 0; i < 2 * count; ++i)
    {
        EXPECT_GE(points[i], 0.0f) << i;
        EXPECT_LT(points[i], 100.0f) << i;
    }
    EXPECT_EQ(fenwold::cuda::deviceMemoryCounters().liveAllocations, 0u);
}

TEST(GpuProbe, AFailedCheckedCallWritesItsLineAndThrowsInTheCudaCategory)
{
    fenwold::cuda::failCall(fenwold::cuda::RuntimeApi::Malloc, 2, cudaErrorMemoryAllocation);
    float points[2];
    testing::internal::CaptureStderr();
    try
    {
        RunGpuProbe(points, 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const thrust::system_error& error)
    {
        EXPECT_EQ(error.code().value(), cudaErrorMemoryAllocation);
        EXPECT_EQ(error.code().category(), thrust::cuda_category());
    }
    // Reached with or without the exception, so the capture of stderr ends on both paths.
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(line.starts_with("GPUassert: out of device memory ")) << line;
    EXPECT_NE(line.find("GpuProbe.cu "), std::string::npos) << line;
    // Clears whatever the interrupted run left on the device, so that it cannot reach a later
    // test.
    EXPECT_EQ(cudaDeviceReset(), cudaSuccess);
}
