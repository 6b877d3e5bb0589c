#pragma once

#include <cstdint>

namespace fenwold::cuda::detail
{
/** True on a worker thread while it runs kernel code. */
inline thread_local constinit bool runningKernel = false;
/** The task of the launch that the thread runs: blocks, and runs of a block's threads, in launch order. */
inline thread_local constinit std::uint64_t runningTask = 0;
} // namespace fenwold::cuda::detail
