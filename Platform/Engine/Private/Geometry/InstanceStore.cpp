/*
 * Keeps the instance transforms and their render tree in step through one flag: adding sets it,
 * and building or clearing resets it.
 */
#include "Geometry/InstanceStore.h"

namespace fenwold::engine
{

static_assert(sizeof(Transform) == 40, "an instance is ten floats");

std::size_t InstanceStore::Add(const Transform& transform)
{
    transforms.Add(transform);
    treeOutdated = true;
    return transforms.Size() - 1;
}

void InstanceStore::Clear()
{
    transforms.Clear();
    tree = {};
    // An empty tree already matches an empty store, so there is nothing to rebuild.
    treeOutdated = false;
}

void InstanceStore::BuildRenderTree()
{
    tree = fenwold::engine::BuildRenderTree(transforms);
    treeOutdated = false;
}

void InstanceStore::BuildRenderTreeIfOutdated()
{
    if (treeOutdated)
    {
        BuildRenderTree();
    }
}

} // namespace fenwold::engine
