#pragma once

#include "DeviceBudget.h"
#include "driver_types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace fenwold::cuda::detail
{
/** The table of cudaMalloc allocations: host memory that stands for device memory. Freed blocks of up to 32 MiB are
 *  kept (64 MiB at most) for allocations of the same size, since a sampling call allocates what the last one freed
 *  and fresh pages cost a fault each. */
class DeviceMemory
{
public:
    explicit DeviceMemory(DeviceBudget& budget);
    ~DeviceMemory();
    DeviceMemory(const DeviceMemory&) = delete;
    DeviceMemory& operator=(const DeviceMemory&) = delete;

    cudaError_t allocate(void** pointer, std::size_t bytes);
    cudaError_t release(void* pointer);
    void releaseAll();

    /** True when [pointer, pointer + bytes) lies inside one live allocation. */
    bool holds(const void* pointer, std::size_t bytes) const;
    /** True when pointer lies inside a live allocation. */
    bool isDevicePointer(const void* pointer) const;

    struct Usage
    {
        std::size_t allocations;
        std::size_t bytes;
    };
    Usage usage() const;

private:
    using Table = std::map<std::uintptr_t, std::size_t>;
    Table::const_iterator find(std::uintptr_t address) const;

    void keepOrFree(std::uintptr_t address, std::size_t bytes);

    DeviceBudget& budget;
    mutable std::mutex mutex;
    Table allocations;
    std::size_t liveBytes = 0;
    std::multimap<std::size_t, std::uintptr_t> spare;
    std::size_t spareBytes = 0;
};
} // namespace fenwold::cuda::detail
