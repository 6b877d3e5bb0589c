// The CPU layer's kernel launcher, in place of the <<<grid, block>>> syntax.
// [x] launches with a grid and a block of up to three dimensions, checked as the runtime checks them (a block of more
//     than 1024 threads or a zero dimension does not run; the error comes from the next cudaGetLastError)
// [x] blocks run in parallel on the calling thread and a persistent pool of helper threads, one block per task, the
//     threads of a block one after another; a launch of fewer blocks than the workers can keep busy cuts its blocks
//     into runs of threads that run in parallel too; a launch of one block of at most 32 threads runs on the calling
//     thread alone; the launch returns when every block has run (as on the default stream)
// [ ] dynamic shared memory, streams, __syncthreads and shared memory (threads of one block may run at once)
//
// A source with kernels defines one launch macro for both builds: under nvcc it expands to the <<<grid, block>>>
// syntax, here to launchKernel with a generic lambda that calls the kernel.
// The generic lambda resolves an overloaded kernel from the argument types, as the real call does.
#pragma once

#include "device_launch_parameters.h"
#include "vector_types.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace fenwold::cuda
{
/** One launch as the launch recorder keeps it. */
struct LaunchRecord
{
    std::string kernel;
    dim3 grid;
    dim3 block;
    /** The integral and bool arguments, in parameter order (bool as 0 or 1). */
    std::vector<long long> integerArguments;
};

namespace detail
{
/** Runs the threads first to last - 1 (linear thread index within the block) of the current block. */
using BlockRunner = void (*)(const void* kernel, unsigned int first, unsigned int last);

struct LaunchRequest
{
    const char* kernelName;
    dim3 grid;
    dim3 block;
    BlockRunner runBlock;
    const void* kernel;
    std::vector<long long> integerArguments;
};

bool launchRecording();
void launch(LaunchRequest& request);

template <class Kernel> void runBlock(const void* kernel, unsigned int first, unsigned int last)
{
    const Kernel& run = *static_cast<const Kernel*>(kernel);
    const dim3 size = blockDim;
    for (unsigned int thread = first; thread < last; ++thread)
    {
        threadIdx = uint3{thread % size.x, thread / size.x % size.y, thread / size.x / size.y};
        run();
    }
}

template <class T> void appendIfInteger(std::vector<long long>& values, const T& argument)
{
    if constexpr (std::is_integral_v<T>)
    {
        values.push_back(static_cast<long long>(argument));
    }
}

template <class... Parameters> std::vector<long long> integerArguments(const std::tuple<Parameters...>& parameters)
{
    std::vector<long long> values;
    std::apply([&values](const auto&... parameter) { (appendIfInteger(values, parameter), ...); }, parameters);
    return values;
}
} // namespace detail

/**
 * Runs a kernel on the grid, like kernelName<<<grid, block>>>(arguments...). The arguments are copied once, as the
 * runtime copies kernel parameters; body(const std::decay_t<Args>&...) is called once per kernel thread with those
 * copies and calls the kernel. Returns when the launch has finished; a bad configuration leaves the error for
 * cudaGetLastError.
 */
template <class Body, class... Args>
void launchKernel(const char* kernelName, dim3 grid, dim3 block, Body body, Args&&... arguments)
{
    const std::tuple<std::decay_t<Args>...> parameters(std::forward<Args>(arguments)...);
    const auto kernel = [&body, &parameters] { std::apply(body, parameters); };
    detail::LaunchRequest request{kernelName, grid, block, &detail::runBlock<decltype(kernel)>, &kernel, {}};
    if (detail::launchRecording())
    {
        request.integerArguments = detail::integerArguments(parameters);
    }
    detail::launch(request);
}
} // namespace fenwold::cuda
