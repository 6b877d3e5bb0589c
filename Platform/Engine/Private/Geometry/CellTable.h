// A hash table from grid cells to lists of entries, tuned for the lookup on every trace.
//
// [x] finding a cell's list, creating it on first use; open addressing with a power-of-two capacity
// [ ] removing cells: a cell keeps its (possibly empty) list once made, so the table grows with the area ever used
#pragma once

#include <cstdint>
#include <vector>

namespace fenwold::engine
{

class CellTable
{
public:
    using Entries = std::vector<std::uint32_t>;

    /** The cell's list, or null when the cell was never used. */
    const Entries* Find(int x, int y) const
    {
        const std::uint64_t key = Key(x, y);
        for (std::size_t at = Slot(key);; at = (at + 1) & mask)
        {
            const Bucket& bucket = buckets[at];
            if (bucket.list == 0)
            {
                return nullptr;
            }
            if (bucket.key == key)
            {
                return &lists[bucket.list - 1];
            }
        }
    }

    /** The cell's list, made empty on first use. */
    Entries& Get(int x, int y);

private:
    struct Bucket
    {
        std::uint64_t key = 0;
        /** Index into lists plus one; 0 marks an unused bucket. */
        std::uint32_t list = 0;
    };

    static std::uint64_t Key(int x, int y)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    std::size_t Slot(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift; }
    void Grow();

    std::vector<Bucket> buckets = std::vector<Bucket>(16);
    std::size_t mask = 15;
    int shift = 60;
    std::vector<Entries> lists;
};

} // namespace fenwold::engine
