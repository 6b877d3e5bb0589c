// One source for both builds: nvcc with the real toolkit, or g++ with the CPU layer.
#include "GpuProbe.h"

#include "cuda_runtime.h"
#include "device_launch_parameters.h"
#include <curand_kernel.h>
#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include <cstdio>
#include <string>

#ifdef __CUDACC__
#define LAUNCH(grid, block, Kernel, ...) Kernel<<<grid, block>>>(__VA_ARGS__)
#else
#define LAUNCH(grid, block, Kernel, ...)                                                                               \
    fenwold::cuda::launchKernel(#Kernel, grid, block, [](const auto&... a) { Kernel(a...); } __VA_OPT__(, ) __VA_ARGS__)
#endif

namespace
{
struct ProbeNode
{
    float2 pos;
    ProbeNode* next;
};

void GpuAssert(cudaError_t code, const char* file, int line)
{
    if (code == cudaSuccess)
    {
        return;
    }
    fprintf(stderr, "GPUassert: %s %s %d\n", cudaGetErrorString(code), file, line);
    throw thrust::system_error(code, thrust::cuda_category(), std::string(file) + " " + std::to_string(line));
}

__global__ void DrawPoints(curandStateXORWOW* states, ProbeNode** slots, int count)
{
    const int t = blockIdx.x * blockDim.x + threadIdx.x;
    if (t >= count)
    {
        return;
    }
    curand_init(1234, t, 2, &states[t]);
    ProbeNode* node = static_cast<ProbeNode*>(malloc(sizeof(ProbeNode)));
    if (node == nullptr)
    {
        printf("Allocating node %d failed.\n", t);
        return;
    }
    const unsigned int x = curand(&states[t]) % 100;
    const unsigned int y = curand(&states[t]) % 100;
    node->pos = make_float2(static_cast<float>(x), static_cast<float>(y));
    node->next = nullptr;
    __threadfence();
    slots[t] = node;
}

__global__ void CopyPoints(ProbeNode** slots, float2* points, int count)
{
    for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < count; i += blockDim.x * gridDim.x)
    {
        points[i] = slots[i] != nullptr ? slots[i]->pos : make_float2(-1.0f, -1.0f);
    }
}
} // namespace

void RunGpuProbe(float* outXY, int count)
{
    GpuAssert(cudaSetDevice(0), __FILE__, __LINE__);
    curandStateXORWOW* states = nullptr;
    ProbeNode** slots = nullptr;
    float2* points = nullptr;
    GpuAssert(cudaMalloc(&states, count * sizeof(curandStateXORWOW)), __FILE__, __LINE__);
    GpuAssert(cudaMalloc(&slots, count * sizeof(ProbeNode*)), __FILE__, __LINE__);
    GpuAssert(cudaMalloc(&points, count * sizeof(float2)), __FILE__, __LINE__);
    GpuAssert(cudaMemset(slots, 0, count * sizeof(ProbeNode*)), __FILE__, __LINE__);
    cudaDeviceSetLimit(cudaLimitMallocHeapSize, 1 << 20);
    GpuAssert(cudaGetLastError(), __FILE__, __LINE__);

    LAUNCH(dim3((count + 63) / 64), dim3(64), DrawPoints, states, slots, count);
    GpuAssert(cudaGetLastError(), __FILE__, __LINE__);
    GpuAssert(cudaDeviceSynchronize(), __FILE__, __LINE__);
    LAUNCH(dim3(4), dim3(32), CopyPoints, slots, points, count);
    GpuAssert(cudaGetLastError(), __FILE__, __LINE__);
    GpuAssert(cudaDeviceSynchronize(), __FILE__, __LINE__);

    GpuAssert(cudaMemcpy(outXY, points, count * sizeof(float2), cudaMemcpyDeviceToHost), __FILE__, __LINE__);
    GpuAssert(cudaFree(points), __FILE__, __LINE__);
    GpuAssert(cudaFree(slots), __FILE__, __LINE__);
    GpuAssert(cudaFree(states), __FILE__, __LINE__);
    GpuAssert(cudaDeviceReset(), __FILE__, __LINE__);
}
