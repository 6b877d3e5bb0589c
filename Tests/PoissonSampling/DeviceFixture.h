#pragma once

// Tests that run code on the CUDA layer's device: each starts and ends on a reset device with default settings.

#include <gtest/gtest.h>

#include <cuda_runtime.h>

#include <CudaLayer/TestHooks.h>

#define TEST_LAUNCH(grid, block, Kernel, ...)                                                                          \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)

class OnDevice : public testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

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
