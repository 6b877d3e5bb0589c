// The CUDA runtime's host functions, as the CPU layer provides them. Calls from several host threads are
// serialised, like work on one default stream; the last error is kept per host thread.
// [x] cudaSetDevice (one device, 0), cudaMalloc, cudaFree, cudaMemcpy, cudaMemset, cudaDeviceSetLimit
//     (cudaLimitMallocHeapSize), cudaGetLastError, cudaDeviceSynchronize, cudaDeviceReset, cudaGetErrorString,
//     cudaGetErrorName
// [ ] streams, events, asynchronous copies, device properties, peer access, graphs, pinned and managed memory
#pragma once

#include "host_defines.h"
#include "driver_types.h"

#include <cstddef>

/** The runtime version this layer answers to (10.1). */
#define CUDART_VERSION 10010

cudaError_t cudaSetDevice(int device);
/** Device memory, 256-byte aligned; cudaErrorMemoryAllocation beyond the device's capacity; size 0 gives null. */
cudaError_t cudaMalloc(void** devPtr, std::size_t size);
/** Null is accepted; anything but the start of a live allocation is cudaErrorInvalidValue. */
cudaError_t cudaFree(void* devPtr);
/** Device ranges must lie inside one allocation (cudaErrorInvalidValue otherwise); writes pending device printf. */
cudaError_t cudaMemcpy(void* dst, const void* src, std::size_t count, cudaMemcpyKind kind);
cudaError_t cudaMemset(void* devPtr, int value, std::size_t count);
/** The heap size can change only until device malloc first serves a block after a reset (cudaErrorInvalidValue). */
cudaError_t cudaDeviceSetLimit(cudaLimit limit, std::size_t value);
/** The calling thread's last error, which it resets to cudaSuccess. */
cudaError_t cudaGetLastError();
/** Writes pending device printf output to standard output. */
cudaError_t cudaDeviceSynchronize();
/** Frees every device allocation and the device heap, restores the heap limit and clears a failed launch. */
cudaError_t cudaDeviceReset();

/** A short description of the code; "unrecognized error code" for a value outside the enumeration. */
const char* cudaGetErrorString(cudaError_t error);
/** The enumerator's name ("cudaErrorMemoryAllocation"); "unrecognized error code" outside the enumeration. */
const char* cudaGetErrorName(cudaError_t error);
