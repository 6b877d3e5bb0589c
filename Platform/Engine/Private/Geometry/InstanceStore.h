// The instances of one instanced mesh: compact transforms and a render tree built on demand.
//
// [x] adding in constant time (40 bytes per instance, in blocks of 1024), reading, counting, clearing;
//     the render tree and its count of render instances
// [ ] removing or updating single instances, per-instance custom data, culling distances (the engine layer's)
//
// The render tree covers the instances present at its last build: its count is 0 before the first build,
// stays as it was while instances are added, and catches up at the next build. Clearing empties both.
#pragma once

#include "Geometry/GeometryMath.h"
#include "Geometry/RenderTree.h"

#include <cstddef>

namespace fenwold::engine
{

class InstanceStore
{
public:
    /** The new instance's index. */
    std::size_t Add(const Transform& transform);
    /** Null when index is not below Count(). */
    const Transform* Find(std::size_t index) const { return index < transforms.Size() ? &transforms[index] : nullptr; }
    std::size_t Count() const { return transforms.Size(); }
    const InstanceBlocks& Transforms() const { return transforms; }
    void Clear();

    /** Sorts every present instance into a new render tree. */
    void BuildRenderTree();
    /** Builds the render tree when instances were added or cleared since its last build. */
    void BuildRenderTreeIfOutdated();
    bool IsRenderTreeOutdated() const { return treeOutdated; }
    const RenderTree& Tree() const { return tree; }
    /** The instances sorted into the render tree at its last build. */
    std::size_t RenderInstanceCount() const { return tree.sortedInstances.size(); }

private:
    InstanceBlocks transforms;
    RenderTree tree;
    bool treeOutdated = false;
};

} // namespace fenwold::engine
