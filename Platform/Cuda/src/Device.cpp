/*
 * Creates the single device on first use and builds its worker pool on demand, so the thread count
 * is fixed when workers() first needs a pool.
 */
#include "Device.h"

#include <algorithm>
#include <thread>

namespace fenwold::cuda::detail
{
WorkerPool& Device::workers()
{
    if (!pool)
    {
        pool = std::make_unique<WorkerPool>(workerCount(), [this] { heap.returnQuota(); });
    }
    return *pool;
}

void Device::setWorkerCount(unsigned int count)
{
    if (count != requestedWorkers)
    {
        requestedWorkers = count;
        // Dropping the pool makes the next workers() call build one of the new size.
        pool.reset();
    }
}

unsigned int Device::workerCount() const
{
    if (requestedWorkers != 0)
    {
        return requestedWorkers;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

Device& device()
{
    static Device instance;
    return instance;
}
} // namespace fenwold::cuda::detail
