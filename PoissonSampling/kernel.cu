// The Poisson-disk sampling library, one translation unit for both builds: nvcc compiles it for real GPUs and g++
// against the CUDA layer. Its parts follow in the order they build on one another.

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <cuda_runtime.h>
#include <curand_kernel.h>
#include <device_launch_parameters.h>
#include <lodepng.h>
#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include "GpuAssert.h"
#include "PoissonSampling.h"
#include "QuadTree.h"
#include "SamplingDiagnostics.h"
#include "SamplingKernels.h"
#include "SamplingPipeline.h"

#ifndef __CUDACC__
#include <CudaLayer/DeviceCode.h>
#include <CudaLayer/Launch.h>
#endif

using cudaPoissonSampling::partitionAttributes;

#include "detail/TreeOperations.cuh"
#include "detail/TreeSearch.cuh"
#include "detail/DensityLookup.cuh"
#include "detail/SamplingStep.cuh"
#include "detail/Kernels.cuh"
#include "detail/ErrorCheck.cuh"
#include "detail/LevelDriver.cuh"
#include "detail/EntryPoints.cuh"
#include "detail/Diagnostics.cuh"
