// The built-in indices of a kernel thread. Each worker thread sets them before it runs a kernel thread.
// [x] threadIdx, blockIdx, blockDim, gridDim
// [ ] warpSize
#pragma once

#include "vector_types.h"

extern thread_local constinit uint3 threadIdx;
extern thread_local constinit uint3 blockIdx;
extern thread_local constinit dim3 blockDim;
extern thread_local constinit dim3 gridDim;
