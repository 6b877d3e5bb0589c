// Engine layer: a picture of a world seen from straight above, the one a user looks at after placing instances.
// [x] landscapes shaded by height (grey, darker low, lighter high; black where there is none), the instances of
//     every instanced static mesh component on top as squares of their mesh's footprint, one colour per component
//     (its material's display colour, else its mesh's), written as a PNG with the engine's numbered screenshot
//     name under Saved/Screenshots/Linux/ (the first name where nothing is, claimed by creating it, so programs
//     writing at once get names of their own; a write that fails leaves no file); a path walked over the world
//     drawn on top, start and end marked
// [ ] perspective, lighting, static mesh actors, rotated footprints, mesh shapes
#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace fenwold::engine
{
class FTopDownScreenshot
{
public:
    static constexpr int32 DefaultWidth = 1024;
    static constexpr int32 MaxSide = 8192;

    /** Draws World into the first free Saved/Screenshots/Linux/ScreenShotNNNNN.png and returns its path. The picture
     *  covers the landscapes (or, without any, the instances), Width pixels across (1 to MaxSide) and as high as the
     *  area's shape asks. A file, directory or link at a name is passed over and left as it is. Empty, with
     *  OutError, for a bad width, a world with nothing to draw, or a file that cannot be written whole ("<path>:
     *  <reason>"; nothing is left at the path). */
    static FString Take(UWorld* World, FString& OutError, int32 Width = DefaultWidth);

    /** Take, with the path Walked (world locations in order; Z is ignored) drawn on top as a yellow line from a cyan
     *  square at its start to a magenta one at its end. The area grows to take in each point of the path outside it
     *  with PathMargin around that point, so a path alone is something to draw. */
    static FString TakeWithPath(UWorld* World, const TArray<FVector>& Walked, FString& OutError,
                                int32 Width = DefaultWidth);

    /** World units kept free around a path's points beyond the landscapes or instances. */
    static constexpr float PathMargin = 100.f;
};
} // namespace fenwold::engine
