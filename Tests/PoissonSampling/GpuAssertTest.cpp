/*
 * Pins both outcomes of GpuAssert: success is silent, while a failing code is reported on stderr
 * with its file and line and then thrown as a thrust::system_error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include "GpuAssert.h"

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace
{
TEST(GpuAssert, SuccessWritesNothing)
{
    CaptureStderr();
    GpuAssert(cudaSuccess, "kernel.cu", 12);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(GpuAssert, FailureWritesOneLineAndThrowsTheCodeInTheCudaCategory)
{
    CaptureStderr();
    try
    {
        GpuAssert(cudaErrorMemoryAllocation, "/src/PoissonSampling/kernel.cu", 421);
        // Reached only if GpuAssert returns; without it a missing throw would skip the checks in
        // the handler unnoticed.
        ADD_FAILURE() << "no exception";
    }
    catch (const thrust::system_error& error)
    {
        EXPECT_EQ(error.code().value(), cudaErrorMemoryAllocation);
        EXPECT_EQ(error.code().category(), thrust::cuda_category());
        // A substring match, because what() also carries the text belonging to the error code.
        EXPECT_THAT(error.what(), HasSubstr("/src/PoissonSampling/kernel.cu 421"));
        EXPECT_THAT(error.what(), HasSubstr(cudaGetErrorString(cudaErrorMemoryAllocation)));
    }
    EXPECT_EQ(GetCapturedStderr(), std::string("GPUassert: ") + cudaGetErrorString(cudaErrorMemoryAllocation) +
                                       " /src/PoissonSampling/kernel.cu 421\n");
}
} // namespace
