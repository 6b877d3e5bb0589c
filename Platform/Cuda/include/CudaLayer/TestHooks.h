// Test hooks of the CPU layer: device memory counters, the device's capacity, injected call failures, the number of
// worker threads and a recorder of launches.
// [x] live allocations and bytes, device heap bytes, peak bytes; device capacity; failing the Nth call of an API;
//     worker count (one worker: blocks run in launch order); launch recording
// [ ] per-API call counts, timing
#pragma once

#include "CudaLayer/Launch.h"
#include "driver_types.h"

#include <cstddef>
#include <vector>

namespace fenwold::cuda
{
struct DeviceMemoryCounters
{
    /** Allocations made by cudaMalloc and not yet freed. */
    std::size_t liveAllocations;
    /** Their bytes, as requested. */
    std::size_t liveBytes;
    /** Bytes handed out by device malloc since the last device reset (16-byte rounded). */
    std::size_t heapBytes;
    /** Highest liveBytes + heapBytes since the last resetPeakDeviceBytes (or the start). */
    std::size_t peakBytes;
};

DeviceMemoryCounters deviceMemoryCounters();
/** Starts a new peak from the current use. */
void resetPeakDeviceBytes();

inline constexpr std::size_t defaultDeviceCapacity = std::size_t{8} << 30;
/** Device memory that cudaMalloc and device malloc may use together; beyond it they fail. */
void setDeviceCapacity(std::size_t bytes);
std::size_t deviceCapacity();

enum class RuntimeApi
{
    SetDevice,
    Malloc,
    Free,
    Memcpy,
    Memset,
    DeviceSetLimit,
    GetLastError,
    DeviceSynchronize,
    DeviceReset,
    Launch
};

/**
 * Makes the nth call of api from now on (1: the next one) fail with error, doing nothing else; a failed launch does
 * not run and leaves the error for cudaGetLastError. One pending failure per API; a new one replaces it.
 */
void failCall(RuntimeApi api, int nth, cudaError_t error);
void clearCallFailures();

/** Worker threads for later launches; 0 means one per hardware thread (the default). */
void setWorkerCount(unsigned int workers);
unsigned int workerCount();

/** Records every launch made while it lives (one recorder at a time). */
class LaunchRecorder
{
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    std::vector<LaunchRecord> launches() const;
};
} // namespace fenwold::cuda
