// Filling a triangle into a grid of pixels, for canvas drawing.
#pragma once

#include "CoreMinimal.h"

#include <vector>

namespace fenwold::engine
{
/** Sets every pixel of the Width x Height grid (row by row in Pixels) whose centre lies inside the triangle to
 *  Colour. A centre on an edge counts only for top and left edges, so triangles that share an edge never both fill
 *  a pixel. Degenerate triangles and those with a non-finite corner fill nothing. */
void FillTriangle(std::vector<FLinearColor>& Pixels, int32 Width, int32 Height, const FVector2D (&Corners)[3],
                  const FLinearColor& Colour);
} // namespace fenwold::engine
