// The CUDA runtime's host functions, as the CPU layer provides them.
// [x] cudaGetErrorString, cudaGetErrorName
// [ ] streams, events, device properties, peer access, graphs
#pragma once

#include "host_defines.h"
#include "driver_types.h"

#include <cstddef>

/** The runtime version this layer answers to (10.1). */
#define CUDART_VERSION 10010

/** A short description of the code; "unrecognized error code" for a value outside the enumeration. */
const char* cudaGetErrorString(cudaError_t error);
/** The enumerator's name ("cudaErrorMemoryAllocation"); "unrecognized error code" outside the enumeration. */
const char* cudaGetErrorName(cudaError_t error);
