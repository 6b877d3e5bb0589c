#pragma once

#include "CudaLayer/TestHooks.h"
#include "Device.h"
#include "LaunchContext.h"

#include <mutex>

namespace fenwold::cuda::detail
{
/** Keeps a failure as the calling thread's last error; returns the code unchanged. */
cudaError_t noteError(cudaError_t error);
/** The calling thread's last error, reset to cudaSuccess. */
cudaError_t takeLastError();
/** Counts a call of api; true, with the error to return, when it is the call a test asked to fail. */
bool takeInjectedFailure(RuntimeApi api, cudaError_t& error);
/** What failCall and clearCallFailures of the test hooks ask for. */
void injectFailure(RuntimeApi api, int nth, cudaError_t error);
void clearInjectedFailures();

/**
 * Runs the body of a runtime call on the device's stream: a failed kernel's error and an injected failure take the
 * place of the body; any failure becomes the calling thread's last error. Kernel code may not call the host API: it
 * gets cudaErrorNotPermitted, which is no host thread's last error (a small launch may run on the host thread).
 */
template <class Body> cudaError_t runtimeCall(RuntimeApi api, Body body)
{
    if (runningKernel)
    {
        return cudaErrorNotPermitted;
    }
    Device& gpu = device();
    const std::lock_guard lock(gpu.stream);
    cudaError_t error = gpu.stickyError;
    if (error == cudaSuccess && !takeInjectedFailure(api, error))
    {
        error = body(gpu);
    }
    return noteError(error);
}
} // namespace fenwold::cuda::detail
