// A uniform grid over the X/Y plane that lists, per cell, the boxes whose bounds reach into it.
//
// [x] adding and removing entries by their bounds, walking the cells a segment crosses in order
// [ ] height fields (few and large: the scene tests them directly), a grid along Z
#pragma once

#include "Geometry/Bounds.h"
#include "Geometry/CellTable.h"

#include <cstdint>
#include <vector>

namespace fenwold::engine
{

class BoxGrid
{
public:
    /** Entries whose bounds span more cells than this per axis are kept apart and met by every walk. */
    static constexpr int MaxCellsPerAxis = 16;

    explicit BoxGrid(float cellSize);

    float CellSize() const { return cellSize; }

    void Insert(std::uint32_t entry, const Bounds3& bounds);
    void Erase(std::uint32_t entry, const Bounds3& bounds);

    /**
     * Calls visit(entries) first for the entries too large for the grid, then for each cell that the segment
     * start + t * delta crosses, t in [0, 1], in order of t. visit returns the time beyond which no cell need be
     * visited any more (1 to go on to the end).
     */
    template <typename Visit> void Walk(Vec3 start, Vec3 delta, Visit&& visit) const;

private:
    struct CellRange
    {
        int minX, minY, maxX, maxY;
    };

    int CellOf(float coordinate) const;
    CellRange CellsOf(const Bounds3& bounds) const;
    bool IsLarge(const CellRange& range) const;
    template <typename Visit> void WalkVertical(Vec3 start, Vec3 delta, Visit& visit) const;

    float cellSize;
    float inverseCellSize;
    CellTable cells;
    std::vector<std::uint32_t> largeEntries;
    /** Grows with every insertion, never shrinks: it bounds the walks. */
    bool hasBounds = false;
    Bounds3 extent;
};

} // namespace fenwold::engine

#include "Geometry/BoxGrid.inl"
