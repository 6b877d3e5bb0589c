#include "RuntimeCall.h"
#include "cuda_runtime_api.h"

#include <cstdio>
#include <cstring>

using namespace fenwold::cuda;
using namespace fenwold::cuda::detail;

namespace
{
/** A device side must lie inside one allocation; a host side that starts inside one must not run past its end. */
bool validSide(const DeviceMemory& memory, const void* pointer, std::size_t count, bool onDevice)
{
    if (onDevice || memory.isDevicePointer(pointer))
    {
        return memory.holds(pointer, count);
    }
    return true;
}

cudaError_t copy(Device& gpu, void* dst, const void* src, std::size_t count, cudaMemcpyKind kind)
{
    if (kind < cudaMemcpyHostToHost || kind > cudaMemcpyDefault)
    {
        return cudaErrorInvalidMemcpyDirection;
    }
    if (count == 0)
    {
        return cudaSuccess;
    }
    const bool dstOnDevice = kind == cudaMemcpyHostToDevice || kind == cudaMemcpyDeviceToDevice;
    const bool srcOnDevice = kind == cudaMemcpyDeviceToHost || kind == cudaMemcpyDeviceToDevice;
    if (dst == nullptr || src == nullptr || !validSide(gpu.memory, dst, count, dstOnDevice) ||
        !validSide(gpu.memory, src, count, srcOnDevice))
    {
        return cudaErrorInvalidValue;
    }
    std::memmove(dst, src, count);
    gpu.printfOutput.flush(stdout);
    return cudaSuccess;
}
} // namespace

cudaError_t cudaMalloc(void** devPtr, std::size_t size)
{
    return runtimeCall(RuntimeApi::Malloc, [&](Device& gpu) { return gpu.memory.allocate(devPtr, size); });
}

cudaError_t cudaFree(void* devPtr)
{
    return runtimeCall(RuntimeApi::Free, [&](Device& gpu) { return gpu.memory.release(devPtr); });
}

cudaError_t cudaMemcpy(void* dst, const void* src, std::size_t count, cudaMemcpyKind kind)
{
    return runtimeCall(RuntimeApi::Memcpy, [&](Device& gpu) { return copy(gpu, dst, src, count, kind); });
}

cudaError_t cudaMemset(void* devPtr, int value, std::size_t count)
{
    return runtimeCall(RuntimeApi::Memset,
                       [&](Device& gpu)
                       {
                           if (count == 0)
                           {
                               return cudaSuccess;
                           }
                           if (!gpu.memory.holds(devPtr, count))
                           {
                               return cudaErrorInvalidValue;
                           }
                           std::memset(devPtr, value, count);
                           return cudaSuccess;
                       });
}
