/*
 * Keeps the error state behind runtimeCall: a last error for each thread, and one planned failure
 * for each API, shared by all threads under a mutex.
 */
#include "RuntimeCall.h"

#include <array>

namespace fenwold::cuda::detail
{
namespace
{
thread_local constinit cudaError_t lastError = cudaSuccess;

struct InjectedFailure
{
    int callsLeft = 0;
    cudaError_t error = cudaSuccess;
};

// Launch must stay the last enumerator, or a later one would index past the array.
constexpr std::size_t apiCount = static_cast<std::size_t>(RuntimeApi::Launch) + 1;

std::mutex failureMutex;
std::array<InjectedFailure, apiCount> failures;
} // namespace

cudaError_t noteError(cudaError_t error)
{
    // A success leaves an earlier failure in place until takeLastError() reads it.
    if (error != cudaSuccess)
    {
        lastError = error;
    }
    return error;
}

cudaError_t takeLastError()
{
    const cudaError_t error = lastError;
    lastError = cudaSuccess;
    return error;
}

bool takeInjectedFailure(RuntimeApi api, cudaError_t& error)
{
    const std::lock_guard lock(failureMutex);
    InjectedFailure& failure = failures[static_cast<std::size_t>(api)];
    // Zero means nothing is planned. With nth = 3, two calls count down to 1 and pass; the third
    // reaches 0 and fails, once only.
    if (failure.callsLeft == 0 || --failure.callsLeft != 0)
    {
        return false;
    }
    error = failure.error;
    return true;
}

void injectFailure(RuntimeApi api, int nth, cudaError_t error)
{
    const std::lock_guard lock(failureMutex);
    failures[static_cast<std::size_t>(api)] = InjectedFailure{nth > 0 ? nth : 0, error};
}

void clearInjectedFailures()
{
    const std::lock_guard lock(failureMutex);
    failures.fill(InjectedFailure{});
}
} // namespace fenwold::cuda::detail
