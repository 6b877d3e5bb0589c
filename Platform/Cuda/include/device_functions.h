// Device intrinsics of the CPU build.
// [x] __threadfence (a sequentially consistent fence)
// [ ] __syncthreads, atomics, warp functions, math intrinsics
#pragma once

#include <atomic>

inline void __threadfence()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
