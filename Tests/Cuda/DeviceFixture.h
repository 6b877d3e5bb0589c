/*
 * Gives device tests a base class that restores the device around each test, and a macro that
 * launches a kernel under its own name.
 */
#pragma once

#include "cuda_runtime.h"

#include "CudaLayer/TestHooks.h"

#include <gtest/gtest.h>

/* __VA_OPT__ drops the comma for a kernel without arguments. */
#define LAUNCH(grid, block, Kernel, ...)                                                                               \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)

/** Every test starts and ends on a reset device with the layer's default settings. */
class DeviceTest : public testing::Test
{
protected:
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }

private:
    static void restore()
    {
        /* Goes first, so that no failure left by a test strikes the calls below. */
        fenwold::cuda::clearCallFailures();
        fenwold::cuda::setDeviceCapacity(fenwold::cuda::defaultDeviceCapacity);
        fenwold::cuda::setWorkerCount(0);
        ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
        /* Reading the last error clears it for the next test. */
        cudaGetLastError();
        fenwold::cuda::resetPeakDeviceBytes();
    }
};
