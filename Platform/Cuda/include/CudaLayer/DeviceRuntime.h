// Device printf and malloc of the CPU build. CudaLayer/DeviceCode.h maps printf and malloc onto these, so that one
// source serves kernels and host code: on a worker thread running a kernel they act as the device runtime, anywhere
// else as the C run time.
// [x] device printf: buffered, written to standard output at cudaDeviceSynchronize, cudaMemcpy and cudaDeviceReset;
//     the output of one call is never split or interleaved; like the device's FIFO, at most 1 MiB is held between
//     writes and a call that does not fit is dropped
// [x] device malloc: 16-byte aligned blocks from the device heap (cudaLimitMallocHeapSize, 8 MiB by default); null
//     when the heap or the device memory is exhausted; released whole by cudaDeviceReset
// [ ] device free, device-side cudaMalloc, assert
#pragma once

#include <cstddef>

int cudaLayerPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* cudaLayerMalloc(std::size_t size);
