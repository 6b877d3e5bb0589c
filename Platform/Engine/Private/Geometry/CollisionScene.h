// The blocking shapes of a world and the closest hit of a segment among them.
//
// [x] boxes in a uniform X/Y grid, height fields, adding and removing shapes by id, closest-hit traces, traces that
//     pass by the shapes a filter names
// [ ] channels and responses, overlap and sweep queries, multi-hit traces
//
// Traces may run concurrently with each other; adding and removing shapes may not run during a trace.
#pragma once

#include "Geometry/BoxGrid.h"
#include "Geometry/HeightField.h"
#include "Geometry/OrientedBox.h"
#include "Geometry/TraceHit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fenwold::engine
{

/** Ids start at 1 and are never reused. */
using ShapeId = std::uint32_t;

/** True for a shape that a trace passes by. */
using ShapeFilter = std::function<bool(ShapeId)>;

struct SceneHit
{
    TraceHit hit;
    ShapeId shape = 0;
};

class CollisionScene
{
public:
    static constexpr float DefaultCellSize = 1000.0f;

    explicit CollisionScene(float gridCellSize = DefaultCellSize);

    ShapeId AddBox(const OrientedBox& box);
    ShapeId AddHeightField(std::shared_ptr<const HeightField> field);
    /** False when no shape has that id (never added, or removed already). */
    bool Remove(ShapeId id);
    std::size_t ShapeCount() const { return shapes.size(); }

    /**
     * The hit nearest to start among all shapes; of hits at the same time, the shape added first.
     * Nothing for a segment shorter than MinTraceLength or with a coordinate that is not finite.
     */
    std::optional<SceneHit> Trace(Vec3 start, Vec3 end) const;
    /** As Trace, among the shapes for which ignore gives false. */
    std::optional<SceneHit> Trace(Vec3 start, Vec3 end, const ShapeFilter& ignore) const;

private:
    enum class Kind
    {
        Box,
        HeightField
    };
    struct Where
    {
        Kind kind;
        std::uint32_t slot;
    };
    struct BoxSlot
    {
        OrientedBox box;
        ShapeId id;
    };
    struct FieldSlot
    {
        std::shared_ptr<const HeightField> field;
        ShapeId id;
    };

    /** ignore is null to trace every shape. */
    std::optional<SceneHit> TraceAmong(Vec3 start, Vec3 end, const ShapeFilter* ignore) const;
    std::optional<SceneHit> TraceHeightFields(Vec3 start, Vec3 end, const ShapeFilter* ignore) const;
    void TraceBoxes(Vec3 start, Vec3 end, const ShapeFilter* ignore, std::optional<SceneHit>& closest) const;
    void RemoveBox(std::uint32_t slot);
    void RemoveHeightField(std::uint32_t slot);

    BoxGrid grid;
    std::vector<BoxSlot> boxes;
    std::vector<std::uint32_t> freeBoxSlots;
    std::vector<FieldSlot> fields;
    std::unordered_map<ShapeId, Where> shapes;
    ShapeId nextId = 1;
};

} // namespace fenwold::engine
