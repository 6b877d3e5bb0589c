// Device intrinsics of the CPU build.
// [x] __threadfence: a sequentially consistent fence; under ThreadSanitizer, which does not model fences, a compiler
//     barrier only (code that shares data across threads publishes it through atomics, which TSan does see)
// [ ] __syncthreads, atomics, warp functions, math intrinsics
#pragma once

#include <atomic>

inline void __threadfence()
{
#if defined(__SANITIZE_THREAD__)
    std::atomic_signal_fence(std::memory_order_seq_cst);
#else
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}
