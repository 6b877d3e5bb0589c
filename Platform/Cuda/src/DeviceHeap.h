#pragma once

#include "DeviceBudget.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fenwold::cuda::detail
{
/**
 * The heap that device malloc takes blocks from. Blocks are carved from large chunks, per worker thread, and are
 * never freed one by one: release() drops the whole heap, between launches.
 */
class DeviceHeap
{
public:
    static constexpr std::size_t defaultLimit = std::size_t{8} << 20;

    explicit DeviceHeap(DeviceBudget& budget);

    /** A 16-byte aligned block, or null when the heap limit or the device's capacity would be exceeded. */
    void* allocate(std::size_t bytes);
    /** False once a block has been served since the last release. */
    bool setLimit(std::size_t bytes);
    std::size_t used() const;
    /** Drops every block and restores the default limit. */
    void release();

private:
    bool reserve(std::size_t bytes);
    void unreserve(std::size_t bytes);
    std::byte* carve(std::size_t bytes);
    std::byte* newChunk(std::size_t bytes);

    DeviceBudget& budget;
    std::atomic<std::size_t> limitBytes{defaultLimit};
    std::atomic<std::size_t> usedBytes{0};
    std::atomic<std::uint64_t> generation;
    std::mutex chunkMutex;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};
} // namespace fenwold::cuda::detail
