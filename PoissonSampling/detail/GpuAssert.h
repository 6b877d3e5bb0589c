#pragma once

// The check around every CUDA runtime call of the sampling library.

#include <cuda_runtime.h>

/** Returns for cudaSuccess; otherwise writes "GPUassert: <error text> <file> <line>" to standard error and throws
 *  thrust::system_error holding the code in the CUDA category, with "<file> <line>" as its what-argument.
 *  The reported error no longer stands as the runtime's last error. */
void GpuAssert(cudaError_t code, const char* file, int line);
