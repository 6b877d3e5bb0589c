/*
 * Backs device allocations with aligned host memory and tells whether a range lies inside a live
 * one. Live blocks sit in a table ordered by address; freed blocks may move to a spare store keyed
 * by size, which allocate searches before it calls operator new. Spare blocks still occupy host
 * memory but no longer count against the device budget. keepOrFree and find rely on their callers
 * to hold the mutex.
 */
#include "DeviceMemory.h"

#include <iterator>
#include <new>

namespace fenwold::cuda::detail
{
namespace
{
constexpr std::align_val_t allocationAlignment{256};
constexpr std::size_t largestSpareBlock = std::size_t{32} << 20;
constexpr std::size_t spareCapacity = std::size_t{64} << 20;

std::uintptr_t addressOf(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

void freeBlock(std::uintptr_t address)
{
    ::operator delete(reinterpret_cast<void*>(address), allocationAlignment);
}
} // namespace

DeviceMemory::DeviceMemory(DeviceBudget& budget) : budget(budget) {}

DeviceMemory::~DeviceMemory()
{
    // Has to come first, because it may move live blocks into the spare store that the loop then
    // empties.
    releaseAll();
    for (const auto& [bytes, address] : spare)
    {
        freeBlock(address);
    }
}

cudaError_t DeviceMemory::allocate(void** pointer, std::size_t bytes)
{
    if (pointer == nullptr)
    {
        return cudaErrorInvalidValue;
    }
    *pointer = nullptr;
    if (bytes == 0)
    {
        return cudaSuccess;
    }
    if (!budget.reserve(bytes))
    {
        return cudaErrorMemoryAllocation;
    }
    const std::lock_guard lock(mutex);
    void* block = nullptr;
    // Reuse needs an exact size match, and the block keeps whatever bytes its last use left.
    if (const auto kept = spare.find(bytes); kept != spare.end())
    {
        block = reinterpret_cast<void*>(kept->second);
        spareBytes -= bytes;
        spare.erase(kept);
    }
    else
    {
        block = ::operator new(bytes, allocationAlignment, std::nothrow);
    }
    if (block == nullptr)
    {
        // Undoes the reservation made above, so a failed host allocation does not shrink the
        // device's capacity.
        budget.give(bytes);
        return cudaErrorMemoryAllocation;
    }
    allocations.emplace(addressOf(block), bytes);
    liveBytes += bytes;
    *pointer = block;
    return cudaSuccess;
}

cudaError_t DeviceMemory::release(void* pointer)
{
    if (pointer == nullptr)
    {
        return cudaSuccess;
    }
    const std::lock_guard lock(mutex);
    const auto found = allocations.find(addressOf(pointer));
    if (found == allocations.end())
    {
        return cudaErrorInvalidValue;
    }
    keepOrFree(found->first, found->second);
    budget.give(found->second);
    liveBytes -= found->second;
    allocations.erase(found);
    return cudaSuccess;
}

void DeviceMemory::releaseAll()
{
    const std::lock_guard lock(mutex);
    for (const auto& [address, bytes] : allocations)
    {
        keepOrFree(address, bytes);
        budget.give(bytes);
    }
    allocations.clear();
    liveBytes = 0;
}

bool DeviceMemory::holds(const void* pointer, std::size_t bytes) const
{
    const std::lock_guard lock(mutex);
    const std::uintptr_t address = addressOf(pointer);
    const auto found = find(address);
    // find guarantees that the offset is below the block's size, so the subtraction cannot wrap.
    // From offset 40 of a 100-byte block, 60 bytes fit and 61 do not.
    return found != allocations.end() && bytes <= found->second - (address - found->first);
}

bool DeviceMemory::isDevicePointer(const void* pointer) const
{
    const std::lock_guard lock(mutex);
    return find(addressOf(pointer)) != allocations.end();
}

DeviceMemory::Usage DeviceMemory::usage() const
{
    const std::lock_guard lock(mutex);
    return Usage{allocations.size(), liveBytes};
}

void DeviceMemory::keepOrFree(std::uintptr_t address, std::size_t bytes)
{
    // Blocks above 32 MiB, or ones that would take the store past 64 MiB, go back to the host at
    // once.
    if (bytes <= largestSpareBlock && spareBytes + bytes <= spareCapacity)
    {
        spare.emplace(bytes, address);
        spareBytes += bytes;
        return;
    }
    freeBlock(address);
}

DeviceMemory::Table::const_iterator DeviceMemory::find(std::uintptr_t address) const
{
    // The block before the first one starting past the address is the sole candidate. For 256
    // bytes at 4096, address 4351 is inside and 4352 is not.
    auto after = allocations.upper_bound(address);
    if (after == allocations.begin())
    {
        return allocations.end();
    }
    const auto candidate = std::prev(after);
    return address - candidate->first < candidate->second ? candidate : allocations.end();
}
} // namespace fenwold::cuda::detail
