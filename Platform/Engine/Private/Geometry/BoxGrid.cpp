/*
 * Files each entry under the grid cells its X/Y bounds touch, or in one separate list when it
 * spans too many. Insert and Erase both derive the cells from the bounds alone, so Erase needs the
 * same bounds Insert got, or the entry stays listed. The extent covers the gridded entries only,
 * since Insert returns before updating it for a large one.
 */
#include "Geometry/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fenwold::engine
{

BoxGrid::BoxGrid(float cellSize) : cellSize(cellSize), inverseCellSize(1.0f / cellSize)
{
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
    {
        throw std::invalid_argument("a grid's cell size must be positive");
    }
}

// Rounds down rather than toward zero, so the cells beside the origin are as wide as the others:
// with a cell size of 1000, -250 scales to -0.25, truncates to 0 and becomes cell -1.
int BoxGrid::CellOf(float coordinate) const
{
    // Far-away coordinates share the outermost cells instead of overflowing.
    constexpr float limit = 1.0e9f;
    const float scaled = std::clamp(coordinate * inverseCellSize, -limit, limit);
    const int truncated = static_cast<int>(scaled);
    return scaled < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

BoxGrid::CellRange BoxGrid::CellsOf(const Bounds3& bounds) const
{
    return {CellOf(bounds.min.x), CellOf(bounds.min.y), CellOf(bounds.max.x), CellOf(bounds.max.y)};
}

// CellOf's limit keeps each difference within int, at most 2e9. A range from 0 to 15 stays in the
// grid, 0 to 16 is large.
bool BoxGrid::IsLarge(const CellRange& range) const
{
    return range.maxX - range.minX >= MaxCellsPerAxis || range.maxY - range.minY >= MaxCellsPerAxis;
}

void BoxGrid::Insert(std::uint32_t entry, const Bounds3& bounds)
{
    const CellRange range = CellsOf(bounds);
    if (IsLarge(range))
    {
        largeEntries.push_back(entry);
        return;
    }
    for (int x = range.minX; x <= range.maxX; ++x)
    {
        for (int y = range.minY; y <= range.maxY; ++y)
        {
            cells.Get(x, y).push_back(entry);
        }
    }
    // The default extent is a point at the origin, so the first gridded entry replaces it rather
    // than merging with it.
    if (!hasBounds)
    {
        extent = bounds;
        hasBounds = true;
        return;
    }
    extent.min = {std::min(extent.min.x, bounds.min.x), std::min(extent.min.y, bounds.min.y),
                  std::min(extent.min.z, bounds.min.z)};
    extent.max = {std::max(extent.max.x, bounds.max.x), std::max(extent.max.y, bounds.max.y),
                  std::max(extent.max.z, bounds.max.z)};
}

void BoxGrid::Erase(std::uint32_t entry, const Bounds3& bounds)
{
    const auto eraseFrom = [entry](std::vector<std::uint32_t>& entries)
    {
        const auto found = std::find(entries.begin(), entries.end(), entry);
        // Filling the gap with the last entry avoids shifting the rest but changes the list's
        // order.
        if (found != entries.end())
        {
            *found = entries.back();
            entries.pop_back();
        }
    };
    const CellRange range = CellsOf(bounds);
    if (IsLarge(range))
    {
        eraseFrom(largeEntries);
        return;
    }
    for (int x = range.minX; x <= range.maxX; ++x)
    {
        for (int y = range.minY; y <= range.maxY; ++y)
        {
            eraseFrom(cells.Get(x, y));
        }
    }
}

} // namespace fenwold::engine
