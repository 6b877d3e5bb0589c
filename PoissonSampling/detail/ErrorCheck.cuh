#pragma once

// The check around every CUDA runtime call, and the launch macro that serves both builds.

#ifdef __CUDACC__
#define LAUNCH(grid, block, Kernel, ...) Kernel<<<grid, block>>>(__VA_ARGS__)
#else
#define LAUNCH(grid, block, Kernel, ...)                                                                               \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)
#endif

#define CUDA_CHECK(call) GpuAssert((call), __FILE__, __LINE__)

namespace
{
// Set when a check throws: the call left its device memory and a used device heap behind, and a used heap
// refuses the next call's heap limit, so the next call resets the device before it allocates anything.
bool gDeviceLeftByFailedCall = false;

void ResetDeviceLeftByFailedCall()
{
    if (gDeviceLeftByFailedCall)
    {
        gDeviceLeftByFailedCall = false;
        CUDA_CHECK(cudaDeviceReset());
    }
}
} // namespace

void GpuAssert(cudaError_t code, const char* file, int line)
{
    if (code == cudaSuccess)
    {
        return;
    }
    fprintf(stderr, "GPUassert: %s %s %d\n", cudaGetErrorString(code), file, line);
    // The error is reported here; left as the last error it would fail the next call's first error query.
    cudaGetLastError();
    gDeviceLeftByFailedCall = true;
    throw thrust::system_error(code, thrust::system::cuda_category(), std::string(file) + " " + std::to_string(line));
}
