// Instance transforms in fixed blocks: adding never moves what is stored, and the unused tail is one block.
//
// [x] appending in constant time, reading by index, counting, clearing
// [ ] removing single instances
#pragma once

#include "Geometry/GeometryMath.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace fenwold::engine
{

class InstanceBlocks
{
public:
    /** Instances per block: 40 KiB of transforms. */
    static constexpr std::size_t BlockSize = 1024;

    void Add(const Transform& transform)
    {
        if (count == blocks.size() * BlockSize)
        {
            blocks.push_back(std::make_unique<Transform[]>(BlockSize));
        }
        blocks[count / BlockSize][count % BlockSize] = transform;
        ++count;
    }

    /** index must be below Size(). */
    const Transform& operator[](std::size_t index) const { return blocks[index / BlockSize][index % BlockSize]; }
    std::size_t Size() const { return count; }
    void Clear()
    {
        blocks.clear();
        blocks.shrink_to_fit();
        count = 0;
    }

private:
    std::vector<std::unique_ptr<Transform[]>> blocks;
    std::size_t count = 0;
};

} // namespace fenwold::engine
