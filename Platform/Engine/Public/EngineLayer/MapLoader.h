// Engine layer: opening a map from Content/Maps/ into a new world.
// [x] the layer's text maps (the format is described at the top of MapLoader.cpp), actors with class, name,
//     transform, tags and any reflected property of theirs or of their components; errors with file and line
// [x] a landscape whose height map is missing or unreadable: a warning with the map's line, the height map's file
//     and why (the map still opens, the landscape without ground)
// [ ] the engine's binary .umap packages, streaming levels, world settings, travel between maps
#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace fenwold::engine
{
class FMapLoader
{
public:
    /** Opens the map "/Game/Maps/Name" (Content/Maps/Name.umap) into a new game world named Name, in the package
     *  of the map's name (made unique when a world of that map is open already). The actors are spawned and
     *  constructed; play has not begun. Null, with OutError saying what is wrong and where, when the map cannot be
     *  read; no world is left behind then. */
    static UWorld* LoadMap(const FString& MapPath, FString& OutError);
};
} // namespace fenwold::engine
