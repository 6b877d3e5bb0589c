/*
 * Compares the runtime's error names and descriptions with fixed texts, first directly and then as
 * Thrust's CUDA error category passes them on.
 */
#include "cuda_runtime.h"

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include <string>

#include <gtest/gtest.h>

TEST(ErrorText, NamesEveryCodeByItsEnumerator)
{
    EXPECT_STREQ(cudaGetErrorName(cudaSuccess), "cudaSuccess");
    EXPECT_STREQ(cudaGetErrorName(cudaErrorMemoryAllocation), "cudaErrorMemoryAllocation");
    EXPECT_STREQ(cudaGetErrorName(cudaErrorInvalidConfiguration), "cudaErrorInvalidConfiguration");
    EXPECT_STREQ(cudaGetErrorName(cudaErrorStartupFailure), "cudaErrorStartupFailure");
    EXPECT_STREQ(cudaGetErrorString(cudaSuccess), "no error");
    EXPECT_STREQ(cudaGetErrorString(cudaErrorMemoryAllocation), "out of device memory");
}

TEST(ErrorText, AnswersAValueOutsideTheEnumeration)
{
    // No enumerator has this value, yet both functions must return readable text for it and not
    // null.
    const auto stray = static_cast<cudaError_t>(4242);
    EXPECT_STREQ(cudaGetErrorName(stray), "unrecognized error code");
    EXPECT_STREQ(cudaGetErrorString(stray), "unrecognized error code");
}

TEST(ErrorText, ThrustsCudaCategoryNamesTheLayersError)
{
    const thrust::system_error error(cudaErrorMemoryAllocation, thrust::cuda_category(), "kernel.cu 42");
    EXPECT_EQ(error.code().value(), cudaErrorMemoryAllocation);
    EXPECT_EQ(&error.code().category(), &thrust::cuda_category());
    EXPECT_STREQ(error.code().category().name(), "cuda");
    // The category joins name and description with a colon; what() then puts the text given to the
    // constructor in front, as the next check shows.
    EXPECT_EQ(error.code().message(), "cudaErrorMemoryAllocation: out of device memory");
    EXPECT_EQ(std::string(error.what()), "kernel.cu 42: cudaErrorMemoryAllocation: out of device memory");
}
