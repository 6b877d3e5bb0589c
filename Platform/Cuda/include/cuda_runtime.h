// The CUDA runtime header of the CPU build: qualifiers, vector types, built-in indices, the runtime's host API, the
// launcher, and the declarations of device printf and malloc.
// [x] everything of host_defines.h, vector_types.h, vector_functions.h, driver_types.h, cuda_runtime_api.h,
//     device_launch_parameters.h, device_functions.h, CudaLayer/Launch.h and CudaLayer/DeviceRuntime.h; the typed
//     cudaMalloc
// [ ] the <<<...>>> launch syntax (the library's launch macro calls fenwold::cuda::launchKernel instead); printf and
//     malloc in device code (a source that holds kernels includes CudaLayer/DeviceCode.h for them)
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "host_defines.h"
#include "vector_types.h"
#include "vector_functions.h"
#include "driver_types.h"
#include "cuda_runtime_api.h"
#include "device_launch_parameters.h"
#include "device_functions.h"
#include "CudaLayer/Launch.h"
#include "CudaLayer/DeviceRuntime.h"

template <class T> cudaError_t cudaMalloc(T** devPtr, std::size_t size)
{
    return cudaMalloc(reinterpret_cast<void**>(devPtr), size);
}
