// The segment walk of BoxGrid, a template over its visitor.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenwold::engine
{

template <typename Visit> void BoxGrid::WalkVertical(Vec3 start, Vec3 delta, Visit& visit) const
{
    const float lowZ = std::min(start.z, start.z + delta.z);
    const float highZ = std::max(start.z, start.z + delta.z);
    if (start.x < extent.min.x || start.x > extent.max.x || start.y < extent.min.y || start.y > extent.max.y ||
        highZ < extent.min.z || lowZ > extent.max.z)
    {
        return;
    }
    if (const auto* entries = cells.Find(CellOf(start.x), CellOf(start.y)))
    {
        visit(*entries);
    }
}

template <typename Visit> void BoxGrid::Walk(Vec3 start, Vec3 delta, Visit&& visit) const
{
    float limitT = 1.0f;
    if (!largeEntries.empty())
    {
        limitT = std::min(limitT, visit(largeEntries));
    }
    if (delta.x == 0.0f && delta.y == 0.0f)
    {
        if (hasBounds)
        {
            WalkVertical(start, delta, visit);
        }
        return;
    }
    float t0 = 0.0f;
    float t1 = limitT;
    if (!hasBounds || !ClipToBounds(extent, start, delta, t0, t1))
    {
        return;
    }
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const float entryX = start.x + t0 * delta.x;
    const float entryY = start.y + t0 * delta.y;
    int x = CellOf(entryX);
    int y = CellOf(entryY);
    const int stepX = delta.x > 0.0f ? 1 : -1;
    const int stepY = delta.y > 0.0f ? 1 : -1;
    const float cellDeltaX = delta.x != 0.0f ? std::abs(cellSize / delta.x) : infinity;
    const float cellDeltaY = delta.y != 0.0f ? std::abs(cellSize / delta.y) : infinity;
    const auto boundaryT = [&](float position, float d, int cell, int step)
    {
        if (d == 0.0f)
        {
            return infinity;
        }
        const float boundary = static_cast<float>(step > 0 ? cell + 1 : cell) * cellSize;
        return t0 + (boundary - position) / d;
    };
    float nextXT = boundaryT(entryX, delta.x, x, stepX);
    float nextYT = boundaryT(entryY, delta.y, y, stepY);
    float cellStartT = t0;
    while (cellStartT <= t1)
    {
        if (const auto* entries = cells.Find(x, y))
        {
            t1 = std::min(t1, visit(*entries));
        }
        if (nextXT <= nextYT)
        {
            cellStartT = nextXT;
            x += stepX;
            nextXT += cellDeltaX;
        }
        else
        {
            cellStartT = nextYT;
            y += stepY;
            nextYT += cellDeltaY;
        }
    }
}

} // namespace fenwold::engine
