/*
 * Implements the device-wide runtime calls. Three pass their work to runtimeCall as a lambda;
 * cudaGetLastError and cudaDeviceReset do the running-kernel check, injected failures and stream
 * lock themselves, because one reports the sticky error and the other clears it.
 */
#include "RuntimeCall.h"
#include "cuda_runtime_api.h"

#include <cstdio>

using namespace fenwold::cuda;
using namespace fenwold::cuda::detail;

cudaError_t cudaSetDevice(int deviceOrdinal)
{
    return runtimeCall(RuntimeApi::SetDevice,
                       [&](Device&) { return deviceOrdinal == 0 ? cudaSuccess : cudaErrorInvalidDevice; });
}

cudaError_t cudaDeviceSetLimit(cudaLimit limit, std::size_t value)
{
    return runtimeCall(RuntimeApi::DeviceSetLimit,
                       [&](Device& gpu)
                       {
                           if (limit != cudaLimitMallocHeapSize)
                           {
                               return cudaErrorUnsupportedLimit;
                           }
                           // setLimit refuses while heap bytes are in use, so a new limit has to
                           // come before the first device malloc after a reset.
                           return gpu.heap.setLimit(value) ? cudaSuccess : cudaErrorInvalidValue;
                       });
}

cudaError_t cudaGetLastError()
{
    if (runningKernel)
    {
        return cudaErrorNotPermitted;
    }
    cudaError_t injected = cudaSuccess;
    if (takeInjectedFailure(RuntimeApi::GetLastError, injected))
    {
        return injected;
    }
    // Taken before the sticky error is looked at, so the thread's own error is consumed even when
    // the sticky one is returned.
    const cudaError_t last = takeLastError();
    Device& gpu = device();
    const std::lock_guard lock(gpu.stream);
    return gpu.stickyError != cudaSuccess ? gpu.stickyError : last;
}

cudaError_t cudaDeviceSynchronize()
{
    return runtimeCall(RuntimeApi::DeviceSynchronize,
                       [](Device& gpu)
                       {
                           gpu.printfOutput.flush(stdout);
                           return cudaSuccess;
                       });
}

cudaError_t cudaDeviceReset()
{
    if (runningKernel)
    {
        return cudaErrorNotPermitted;
    }
    Device& gpu = device();
    const std::lock_guard lock(gpu.stream);
    cudaError_t injected = cudaSuccess;
    if (takeInjectedFailure(RuntimeApi::DeviceReset, injected))
    {
        return noteError(injected);
    }
    // An injected failure has returned by now, leaving memory, heap and sticky error untouched.
    gpu.printfOutput.flush(stdout);
    gpu.memory.releaseAll();
    gpu.heap.release();
    gpu.stickyError = cudaSuccess;
    return cudaSuccess;
}
