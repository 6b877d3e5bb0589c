#pragma once

#include "DeviceBudget.h"
#include "driver_types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace fenwold::cuda::detail
{
/** The table of cudaMalloc allocations: host memory that stands for device memory. */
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

    DeviceBudget& budget;
    mutable std::mutex mutex;
    Table allocations;
    std::size_t liveBytes = 0;
};
} // namespace fenwold::cuda::detail
