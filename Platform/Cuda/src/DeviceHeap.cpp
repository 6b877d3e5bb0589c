/*
 * Serves blocks by moving a pointer through chunks owned by the calling thread. allocate makes
 * sure the thread's quota covers the rounded size, reserving first from the heap limit and then
 * from the device budget, and then carves the block. release changes the generation, which makes
 * existing cursors stale without touching them. It must not overlap with allocate, since a cursor
 * already checked would still point into a dropped chunk.
 */
#include "DeviceHeap.h"

#include <algorithm>
#include <new>

namespace fenwold::cuda::detail
{
namespace
{
constexpr std::size_t blockAlignment = 16;
constexpr std::size_t chunkBytes = std::size_t{1} << 20;
// Chunks kept across releases for the next call's nodes, whose pages are then already there.
constexpr std::size_t spareChunks = 64;
constexpr std::size_t quotaBatch = 4096;

/** A worker thread's chunk and quota; stale once its generation is not the heap's. */
struct WorkerCursor
{
    std::uint64_t generation = 0;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::size_t quota = 0;
};

thread_local constinit WorkerCursor cursor;

// Shared by all heaps and incremented before use, so a heap does not match the zero of a fresh
// cursor or the generation of another heap.
std::atomic<std::uint64_t> generations{0};

std::size_t roundUp(std::size_t bytes)
{
    // Clears the low four bits after adding 15: 20 becomes 35, then 32, while 32 stays 32.
    return (bytes + blockAlignment - 1) & ~(blockAlignment - 1);
}
} // namespace

DeviceHeap::DeviceHeap(DeviceBudget& budget) : budget(budget), generation(++generations) {}

void* DeviceHeap::allocate(std::size_t bytes)
{
    if (bytes == 0 || bytes > limitBytes.load())
    {
        return nullptr;
    }
    const std::uint64_t current = generation.load(std::memory_order_relaxed);
    if (cursor.generation != current)
    {
        // Quota from before a release is dropped rather than returned, because release has already
        // given back all of usedBytes.
        cursor = WorkerCursor{current, nullptr, nullptr, 0};
    }
    const std::size_t rounded = roundUp(bytes);
    if (cursor.quota < rounded && !topUpQuota(rounded - cursor.quota))
    {
        return nullptr;
    }
    std::byte* block = carve(rounded);
    if (block != nullptr)
    {
        // Charged after carving, so a failed chunk allocation leaves the quota for a later block
        // or returnQuota.
        cursor.quota -= rounded;
    }
    return block;
}

void DeviceHeap::returnQuota()
{
    if (cursor.generation == generation.load(std::memory_order_relaxed) && cursor.quota != 0)
    {
        unreserve(cursor.quota);
        cursor.quota = 0;
    }
}

bool DeviceHeap::setLimit(std::size_t bytes)
{
    if (usedBytes.load() != 0)
    {
        return false;
    }
    limitBytes.store(bytes);
    return true;
}

std::size_t DeviceHeap::used() const
{
    return usedBytes.load();
}

void DeviceHeap::release()
{
    const std::lock_guard lock(chunkMutex);
    budget.give(usedBytes.exchange(0));
    for (Chunk& chunk : chunks)
    {
        // Larger chunks are left for clear() to free, since newChunk reuses a spare for the
        // standard size alone.
        if (chunk.get_deleter().bytes == chunkBytes && spare.size() < spareChunks)
        {
            spare.push_back(std::move(chunk));
        }
    }
    chunks.clear();
    limitBytes.store(defaultLimit);
    generation.store(++generations);
}

bool DeviceHeap::topUpQuota(std::size_t missing)
{
    // Falls back to the bare need when a full batch does not fit: with 100 bytes missing it tries
    // 4096, then 100.
    for (const std::size_t bytes : {std::max(missing, quotaBatch), missing})
    {
        if (reserve(bytes))
        {
            cursor.quota += bytes;
            return true;
        }
    }
    return false;
}

bool DeviceHeap::reserve(std::size_t bytes)
{
    std::size_t used = usedBytes.load();
    do
    {
        const std::size_t limit = limitBytes.load();
        if (used > limit || bytes > limit - used)
        {
            return false;
        }
    } while (!usedBytes.compare_exchange_weak(used, used + bytes));
    // If the device budget refuses, the heap count is undone, so both counters stay in step.
    if (!budget.reserveWithoutPeak(bytes))
    {
        usedBytes.fetch_sub(bytes);
        return false;
    }
    return true;
}

void DeviceHeap::unreserve(std::size_t bytes)
{
    usedBytes.fetch_sub(bytes);
    budget.give(bytes);
}

std::byte* DeviceHeap::carve(std::size_t bytes)
{
    // A fresh cursor has no room and gets a chunk here. The tail of the previous chunk is
    // abandoned until release, and a block above 1 MiB gets a chunk of exactly its size.
    if (static_cast<std::size_t>(cursor.end - cursor.next) < bytes)
    {
        const std::size_t size = std::max(bytes, chunkBytes);
        std::byte* chunk = newChunk(size);
        if (chunk == nullptr)
        {
            return nullptr;
        }
        cursor.next = chunk;
        cursor.end = chunk + size;
    }
    std::byte* block = cursor.next;
    cursor.next += bytes;
    return block;
}

std::byte* DeviceHeap::newChunk(std::size_t bytes)
{
    const std::lock_guard lock(chunkMutex);
    if (bytes == chunkBytes && !spare.empty())
    {
        chunks.push_back(std::move(spare.back()));
        spare.pop_back();
        return chunks.back().get();
    }
    Chunk chunk(static_cast<std::byte*>(::operator new(bytes, chunkAlignment, std::nothrow)), ChunkDelete{bytes});
    if (!chunk)
    {
        return nullptr;
    }
    chunks.push_back(std::move(chunk));
    return chunks.back().get();
}
} // namespace fenwold::cuda::detail
