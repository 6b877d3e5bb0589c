/*
 * Finds or creates a cell's list by linear probing, doubling the buckets once more than half are
 * used so that a probe always meets an empty one.
 */
#include "Geometry/CellTable.h"

namespace fenwold::engine
{

// Creating another cell can move all lists, so the returned reference holds only until then.
CellTable::Entries& CellTable::Get(int x, int y)
{
    const std::uint64_t key = Key(x, y);
    for (std::size_t at = Slot(key);; at = (at + 1) & mask)
    {
        Bucket& bucket = buckets[at];
        if (bucket.list == 0)
        {
            lists.emplace_back();
            bucket = {key, static_cast<std::uint32_t>(lists.size())};
            // The ninth list grows 16 buckets to 32. Grow replaces the buckets, so the bucket
            // reference is dead afterwards; lists is untouched.
            if (lists.size() * 2 > buckets.size())
            {
                Grow();
            }
            return lists.back();
        }
        if (bucket.key == key)
        {
            return lists[bucket.list - 1];
        }
    }
}

void CellTable::Grow()
{
    std::vector<Bucket> old(buckets.size() * 2);
    old.swap(buckets);
    mask = buckets.size() - 1;
    // Keeps one more hash bit: 64 - 59 = 5 bits address 32 buckets.
    --shift;
    for (const Bucket& bucket : old)
    {
        if (bucket.list == 0)
        {
            continue;
        }
        std::size_t at = Slot(bucket.key);
        while (buckets[at].list != 0)
        {
            at = (at + 1) & mask;
        }
        buckets[at] = bucket;
    }
}

} // namespace fenwold::engine
