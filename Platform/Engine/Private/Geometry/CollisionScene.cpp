/*
 * Keeps boxes and height fields in separate slot arrays, with a map from shape id to kind and slot
 * that every add and remove must keep in step. The grid stores box slots, not ids, so a box keeps
 * its slot for life, while height fields are packed and may move. A trace tests all height fields
 * first, then walks the grid with the closest hit so far, so that an early hit cuts the walk
 * short.
 */
#include "Geometry/CollisionScene.h"

#include <cmath>
#include <stdexcept>

namespace fenwold::engine
{
namespace
{

bool IsFinite(Vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The filter is asked only about shapes that were hit, and may be asked again for a box listed in
// several cells. Meeting the same box twice changes nothing, as neither its time nor its id is
// then smaller. On equal times the lower id wins, which is the shape added first.
void KeepCloser(std::optional<SceneHit>& closest, const std::optional<TraceHit>& hit, ShapeId id,
                const ShapeFilter* ignore)
{
    if (hit && !(ignore && (*ignore)(id)) &&
        (!closest || hit->time < closest->hit.time || (hit->time == closest->hit.time && id < closest->shape)))
    {
        closest = SceneHit{*hit, id};
    }
}

} // namespace

CollisionScene::CollisionScene(float gridCellSize) : grid(gridCellSize) {}

ShapeId CollisionScene::AddBox(const OrientedBox& box)
{
    const ShapeId id = nextId++;
    std::uint32_t slot = 0;
    if (freeBoxSlots.empty())
    {
        slot = static_cast<std::uint32_t>(boxes.size());
        boxes.push_back({box, id});
    }
    else
    {
        slot = freeBoxSlots.back();
        freeBoxSlots.pop_back();
        boxes[slot] = {box, id};
    }
    grid.Insert(slot, box.WorldBounds());
    shapes.emplace(id, Where{Kind::Box, slot});
    return id;
}

ShapeId CollisionScene::AddHeightField(std::shared_ptr<const HeightField> field)
{
    if (!field)
    {
        throw std::invalid_argument("no height field to add");
    }
    const ShapeId id = nextId++;
    // The slot is the size before the push, so this has to come before push_back.
    shapes.emplace(id, Where{Kind::HeightField, static_cast<std::uint32_t>(fields.size())});
    fields.push_back({std::move(field), id});
    return id;
}

bool CollisionScene::Remove(ShapeId id)
{
    const auto found = shapes.find(id);
    if (found == shapes.end())
    {
        return false;
    }
    // A copy, because erasing the map entry invalidates found.
    const Where where = found->second;
    shapes.erase(found);
    if (where.kind == Kind::Box)
    {
        RemoveBox(where.slot);
    }
    else
    {
        RemoveHeightField(where.slot);
    }
    return true;
}

void CollisionScene::RemoveBox(std::uint32_t slot)
{
    // The grid entry must go before the slot is offered for reuse, while the box still holds the
    // bounds it was inserted with.
    grid.Erase(slot, boxes[slot].box.WorldBounds());
    boxes[slot].id = 0;
    freeBoxSlots.push_back(slot);
}

void CollisionScene::RemoveHeightField(std::uint32_t slot)
{
    // The last field fills the gap and its map entry is pointed at the new slot. When the removed
    // field is itself the last, its id has already left the map, and indexing with it would add it
    // again.
    if (slot + 1 != fields.size())
    {
        fields[slot] = std::move(fields.back());
        shapes[fields[slot].id].slot = slot;
    }
    fields.pop_back();
}

std::optional<SceneHit> CollisionScene::Trace(Vec3 start, Vec3 end) const
{
    return TraceAmong(start, end, nullptr);
}

std::optional<SceneHit> CollisionScene::Trace(Vec3 start, Vec3 end, const ShapeFilter& ignore) const
{
    return TraceAmong(start, end, &ignore);
}

std::optional<SceneHit> CollisionScene::TraceAmong(Vec3 start, Vec3 end, const ShapeFilter* ignore) const
{
    if (!IsFinite(start) || !IsFinite(end) || IsTooShortToTrace(end - start))
    {
        return std::nullopt;
    }
    std::optional<SceneHit> closest = TraceHeightFields(start, end, ignore);
    TraceBoxes(start, end, ignore, closest);
    return closest;
}

std::optional<SceneHit> CollisionScene::TraceHeightFields(Vec3 start, Vec3 end, const ShapeFilter* ignore) const
{
    std::optional<SceneHit> closest;
    for (const FieldSlot& slot : fields)
    {
        KeepCloser(closest, slot.field->Trace(start, end), slot.id, ignore);
    }
    return closest;
}

void CollisionScene::TraceBoxes(Vec3 start, Vec3 end, const ShapeFilter* ignore, std::optional<SceneHit>& closest) const
{
    grid.Walk(start, end - start,
              [&](const std::vector<std::uint32_t>& entries)
              {
                  for (std::uint32_t slot : entries)
                  {
                      KeepCloser(closest, boxes[slot].box.Trace(start, end), boxes[slot].id, ignore);
                  }
                  // The closest time may come from a height field or an ignored-free box of an
                  // earlier cell; cells entered after it cannot hold a nearer hit.
                  return closest ? closest->hit.time : 1.0f;
              });
}

} // namespace fenwold::engine
