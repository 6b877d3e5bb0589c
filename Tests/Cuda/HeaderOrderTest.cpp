// Thrust before the runtime header, and standard headers after it, as the library's source includes them.
#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include "cuda_runtime.h"
#include "device_launch_parameters.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <lodepng.h>

#include <gtest/gtest.h>

// The includes above must first compile in this order; the body then uses a map, a stream and a
// Thrust error together.
TEST(HeaderOrder, StandardContainersAndStreamsWorkAfterTheRuntimeHeader)
{
    std::map<std::string, std::vector<int>> table{{"a", {1, 2}}};
    std::ostringstream text;
    // The vector holds two elements, so the stream receives 2 followed directly by the error's
    // name.
    text << table["a"].size() << cudaGetErrorName(cudaErrorInvalidValue);
    EXPECT_EQ(text.str(), "2cudaErrorInvalidValue");
    const thrust::system_error error(cudaErrorInvalidValue, thrust::cuda_category());
    EXPECT_EQ(error.code().value(), cudaErrorInvalidValue);
}
