// For sources that hold device code in the CPU build (the sampling library's kernel.cu, the layer's own tests):
// printf and malloc in them are the device runtime's on a worker thread running a kernel and the C run time's
// anywhere else, so that one source serves kernels and host code. Include it after every other header.
// [x] printf(...) and malloc(size) mapped to cudaLayerPrintf and cudaLayerMalloc (std::printf and std::malloc are
//     not available after this header)
// [ ] device free, assert
#pragma once

#include "CudaLayer/DeviceRuntime.h"

#define printf(...) cudaLayerPrintf(__VA_ARGS__)
#define malloc(size) cudaLayerMalloc(size)
