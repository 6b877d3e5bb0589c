/*
 * Runs kernel launches on the device and, while recording is on, keeps a list of them. launch()
 * notes the request first, so rejected launches are listed too; run() then checks the sizes and
 * hands the blocks to the worker pool under the stream lock that runtimeCall holds. The list has
 * its own mutex, since recording happens before that lock is taken.
 */
#include "CudaLayer/Launch.h"
#include "LaunchRecording.h"
#include "RuntimeCall.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace fenwold::cuda::detail
{
namespace
{
constexpr std::uint64_t maxThreadsPerBlock = 1024;
constexpr dim3 maxBlock{1024, 1024, 64};
constexpr dim3 maxGrid{2147483647u, 65535u, 65535u};

std::mutex recorderMutex;
std::vector<LaunchRecord> records;
std::atomic<bool> recording{false};

bool within(dim3 size, dim3 limit)
{
    return size.x >= 1 && size.y >= 1 && size.z >= 1 && size.x <= limit.x && size.y <= limit.y && size.z <= limit.z;
}

bool validConfiguration(dim3 grid, dim3 block)
{
    // Each side can be within its limit and the product still too large: 1024 x 1024 x 64 is
    // 67108864 threads, far over 1024.
    const std::uint64_t threads = std::uint64_t{block.x} * block.y * block.z;
    return within(grid, maxGrid) && within(block, maxBlock) && threads <= maxThreadsPerBlock;
}

void record(const LaunchRequest& request)
{
    const std::lock_guard lock(recorderMutex);
    records.push_back(LaunchRecord{request.kernelName, request.grid, request.block, request.integerArguments});
}

cudaError_t run(Device& gpu, const LaunchRequest& request)
{
    if (!validConfiguration(request.grid, request.block))
    {
        return cudaErrorInvalidConfiguration;
    }
    const bool ran = gpu.workers().run(BlockJob{request.grid, request.block, request.runBlock, request.kernel});
    // The pool has returned, so the launch's output is complete and can be put in order, even
    // after a failure.
    gpu.printfOutput.endLaunch();
    gpu.budget.notePeak();
    if (!ran)
    {
        // From now on runtimeCall returns this error instead of running a body, whereas an invalid
        // configuration fails only its own launch.
        gpu.stickyError = cudaErrorLaunchFailure;
        return cudaErrorLaunchFailure;
    }
    return cudaSuccess;
}
} // namespace

bool launchRecording()
{
    return recording.load(std::memory_order_relaxed);
}

void launch(LaunchRequest& request)
{
    if (launchRecording())
    {
        record(request);
    }
    runtimeCall(RuntimeApi::Launch, [&](Device& gpu) { return run(gpu, request); });
}
} // namespace fenwold::cuda::detail

namespace fenwold::cuda::detail
{
void startRecording()
{
    const std::lock_guard lock(recorderMutex);
    records.clear();
    recording.store(true);
}

void stopRecording()
{
    // The records stay readable until the next startRecording() clears them.
    recording.store(false);
}

std::vector<LaunchRecord> recordedLaunches()
{
    const std::lock_guard lock(recorderMutex);
    return records;
}
} // namespace fenwold::cuda::detail
