#pragma once

#include "CudaLayer/TestHooks.h"
#include "DeviceBudget.h"
#include "DeviceHeap.h"
#include "DeviceMemory.h"
#include "PrintfBuffer.h"
#include "WorkerPool.h"

#include <memory>
#include <mutex>

namespace fenwold::cuda::detail
{
/** The one simulated device: its memory, heap, pending printf output and the workers that run its launches. */
class Device
{
public:
    DeviceBudget budget{defaultDeviceCapacity};
    DeviceMemory memory{budget};
    DeviceHeap heap{budget};
    PrintfBuffer printfOutput;

    /** Serialises the runtime's calls, like work on one default stream; the members below need it held. */
    std::mutex stream;
    /** A kernel that failed while running makes every later call fail until the device is reset. */
    cudaError_t stickyError = cudaSuccess;

    WorkerPool& workers();
    void setWorkerCount(unsigned int count);
    unsigned int workerCount() const;

private:
    unsigned int requestedWorkers = 0;
    std::unique_ptr<WorkerPool> pool;
};

Device& device();
} // namespace fenwold::cuda::detail
