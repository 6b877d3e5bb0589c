// Tests that run code on the CUDA layer's device: each starts and ends on a reset device with the layer's default
// settings. Their programs link CudaLayerTesting.
#pragma once

#include <cuda_runtime.h>

#include <CudaLayer/TestHooks.h>

#include <gtest/gtest.h>

/** Launches a kernel as the sampling library's LAUNCH does in the g++ build, under a name of its own so that tests
 *  can include the library's parts; a lambda resolves overloaded kernels. */
#define TEST_LAUNCH(grid, block, Kernel, ...)                                                                          \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)

class DeviceTest : public testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

private:
    static void Restore()
    {
        fenwold::cuda::clearCallFailures();
        fenwold::cuda::setDeviceCapacity(fenwold::cuda::defaultDeviceCapacity);
        fenwold::cuda::setWorkerCount(0);
        ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
        cudaGetLastError();
        fenwold::cuda::resetPeakDeviceBytes();
    }
};
