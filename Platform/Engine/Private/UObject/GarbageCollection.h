// Freeing objects, for the collector and for shut-down.
#pragma once

#include "UObject/Object.h"

#include <vector>

namespace fenwold::engine
{
/** Runs every destructor first, then frees the memory: a destructor may still look at another doomed object. */
void DestroyObjects(const std::vector<UObject*>& Objects);
/** Every object, type objects last, then the references that FGCObject referencers still hold are cleared, since
 *  what they name is gone (shut-down). */
void DestroyAllObjects();
} // namespace fenwold::engine
