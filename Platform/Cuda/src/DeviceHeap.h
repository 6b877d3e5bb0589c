#pragma once

#include "DeviceBudget.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace fenwold::cuda::detail
{
/**
 * The heap that device malloc takes blocks from. Each worker thread carves blocks from chunks of its own and takes
 * heap and device bytes in small batches (its quota), so that workers rarely touch shared counters; a worker hands
 * its unused quota back when its part of a launch ends, which makes the counts exact between launches. Blocks are
 * never freed one by one: release() drops the whole heap, between launches, and keeps up to 64 of its chunks, whose
 * pages the next call's blocks then find in place.
 */
class DeviceHeap
{
public:
    static constexpr std::size_t defaultLimit = std::size_t{8} << 20;

    explicit DeviceHeap(DeviceBudget& budget);

    /**
     * A 16-byte aligned block, or null when the heap limit or the device's capacity would be exceeded. While other
     * workers run, their unused quotas (at most 4 KiB each) may make it fail a little early.
     */
    void* allocate(std::size_t bytes);
    /** Hands the calling worker's unused quota back (the peak is noted once every worker has). */
    void returnQuota();
    /** False once a block has been served since the last release. */
    bool setLimit(std::size_t bytes);
    std::size_t used() const;
    /** Drops every block and restores the default limit. */
    void release();

private:
    bool topUpQuota(std::size_t bytes);
    bool reserve(std::size_t bytes);
    void unreserve(std::size_t bytes);
    std::byte* carve(std::size_t bytes);
    std::byte* newChunk(std::size_t bytes);

    /** Chunks start on a cache line, so that blocks of a multiple of 64 bytes (a tree node) each fill one. */
    static constexpr std::align_val_t chunkAlignment{64};
    struct ChunkDelete
    {
        std::size_t bytes = 0;
        void operator()(std::byte* chunk) const { ::operator delete(chunk, chunkAlignment); }
    };
    using Chunk = std::unique_ptr<std::byte, ChunkDelete>;

    DeviceBudget& budget;
    std::atomic<std::size_t> limitBytes{defaultLimit};
    std::atomic<std::size_t> usedBytes{0};
    std::atomic<std::uint64_t> generation;
    std::mutex chunkMutex;
    std::vector<Chunk> chunks;
    std::vector<Chunk> spare;
};
} // namespace fenwold::cuda::detail
