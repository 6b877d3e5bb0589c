// CUDA function qualifiers for the CPU build: kernels and device functions are plain C++ functions.
// [x] __host__, __device__, __global__, __forceinline__
// [ ] __noinline__ (it would clash with the attribute name in the standard headers), __shared__, __constant__,
// __managed__, __launch_bounds__
#pragma once

// Thrust checks this name before it redefines the qualifiers.
#ifndef __HOST_DEFINES_H__
#define __HOST_DEFINES_H__
#endif

#ifndef __host__
#define __host__
#endif
#ifndef __device__
#define __device__
#endif
#ifndef __global__
#define __global__
#endif
#ifndef __forceinline__
#define __forceinline__ inline __attribute__((always_inline))
#endif
