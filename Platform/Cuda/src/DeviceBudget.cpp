/*
 * Counts bytes in use against a capacity with atomics instead of a lock, so threads can reserve
 * concurrently. Both reserve methods go through take, and give undoes them; the peak is raised
 * either at once or by a later notePeak.
 */
#include "DeviceBudget.h"

namespace fenwold::cuda::detail
{
DeviceBudget::DeviceBudget(std::size_t capacity) : capacityBytes(capacity) {}

bool DeviceBudget::reserve(std::size_t bytes)
{
    std::size_t usedAfter = 0;
    if (!take(bytes, usedAfter))
    {
        return false;
    }
    raisePeak(usedAfter);
    return true;
}

bool DeviceBudget::reserveWithoutPeak(std::size_t bytes)
{
    std::size_t usedAfter = 0;
    return take(bytes, usedAfter);
}

void DeviceBudget::notePeak()
{
    raisePeak(usedBytes.load());
}

bool DeviceBudget::take(std::size_t bytes, std::size_t& usedAfter)
{
    std::size_t used = usedBytes.load();
    do
    {
        const std::size_t capacity = capacityBytes.load();
        // Comparing with the remainder avoids overflow in used + bytes, and the first test covers
        // a capacity lowered below current use. With capacity 100 and 90 used, 10 bytes fit and 11
        // do not.
        if (used > capacity || bytes > capacity - used)
        {
            return false;
        }
    } while (!usedBytes.compare_exchange_weak(used, used + bytes));
    usedAfter = used + bytes;
    return true;
}

void DeviceBudget::give(std::size_t bytes)
{
    usedBytes.fetch_sub(bytes);
}

void DeviceBudget::setCapacity(std::size_t bytes)
{
    capacityBytes.store(bytes);
}

std::size_t DeviceBudget::capacity() const
{
    return capacityBytes.load();
}

std::size_t DeviceBudget::peak() const
{
    return peakBytes.load();
}

void DeviceBudget::resetPeak()
{
    peakBytes.store(usedBytes.load());
}

void DeviceBudget::raisePeak(std::size_t used)
{
    std::size_t peak = peakBytes.load();
    while (peak < used && !peakBytes.compare_exchange_weak(peak, used))
    {
    }
}
} // namespace fenwold::cuda::detail
