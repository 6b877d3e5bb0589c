// The CUDA layer's test hooks, in a library that only tests and benchmarks link.
#include "CudaLayer/TestHooks.h"
#include "Device.h"
#include "LaunchRecording.h"
#include "RuntimeCall.h"

#include <mutex>

namespace fenwold::cuda
{
// The stream lock is not taken, so the numbers belong to one moment only while no other thread
// allocates or launches.
DeviceMemoryCounters deviceMemoryCounters()
{
    detail::Device& gpu = detail::device();
    const detail::DeviceMemory::Usage usage = gpu.memory.usage();
    return DeviceMemoryCounters{usage.allocations, usage.bytes, gpu.heap.used(), gpu.budget.peak()};
}

void resetPeakDeviceBytes()
{
    detail::device().budget.resetPeak();
}

void setDeviceCapacity(std::size_t bytes)
{
    detail::device().budget.setCapacity(bytes);
}

std::size_t deviceCapacity()
{
    return detail::device().budget.capacity();
}

void setWorkerCount(unsigned int workers)
{
    detail::Device& gpu = detail::device();
    // runtimeCall holds the same lock, so the worker count cannot change in the middle of a launch
    // or a copy.
    const std::lock_guard lock(gpu.stream);
    gpu.setWorkerCount(workers);
}

unsigned int workerCount()
{
    detail::Device& gpu = detail::device();
    const std::lock_guard lock(gpu.stream);
    return gpu.workerCount();
}

// With nth = 1 the next call of api fails. A new request for the same api replaces the old one,
// and zero or less cancels it.
void failCall(RuntimeApi api, int nth, cudaError_t error)
{
    detail::injectFailure(api, nth, error);
}

void clearCallFailures()
{
    detail::clearInjectedFailures();
}

// Recorders share one list and one flag, so their lifetimes must not overlap: starting one clears
// the list, and ending one stops recording.
LaunchRecorder::LaunchRecorder()
{
    detail::startRecording();
}

LaunchRecorder::~LaunchRecorder()
{
    detail::stopRecording();
}

// Returns a copy, which later launches do not change.
std::vector<LaunchRecord> LaunchRecorder::launches() const
{
    return detail::recordedLaunches();
}
} // namespace fenwold::cuda
