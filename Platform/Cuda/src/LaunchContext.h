#pragma once

namespace fenwold::cuda::detail
{
/** True on a worker thread while it runs kernel code. */
inline thread_local constinit bool runningKernel = false;
} // namespace fenwold::cuda::detail
