#pragma once

#include <atomic>
#include <cstddef>

namespace fenwold::cuda::detail
{
/** Device memory in use (allocations and heap blocks together) against the device's capacity, with its peak. */
class DeviceBudget
{
public:
    explicit DeviceBudget(std::size_t capacity);

    /** False, reserving nothing, when the bytes do not fit in what is left of the capacity. */
    bool reserve(std::size_t bytes);
    /** As reserve, leaving the peak to a later notePeak (use only grows meanwhile). */
    bool reserveWithoutPeak(std::size_t bytes);
    void give(std::size_t bytes);
    /** Raises the peak to the current use. */
    void notePeak();

    void setCapacity(std::size_t bytes);
    std::size_t capacity() const;
    std::size_t peak() const;
    void resetPeak();

private:
    bool take(std::size_t bytes, std::size_t& usedAfter);
    void raisePeak(std::size_t used);

    std::atomic<std::size_t> capacityBytes;
    std::atomic<std::size_t> usedBytes{0};
    std::atomic<std::size_t> peakBytes{0};
};
} // namespace fenwold::cuda::detail
