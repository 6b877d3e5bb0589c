#pragma once

// Entry points of the Poisson-disk sampling library, as the grass plug-in calls them.

#include <string>
#include <vector>

#include <vector_types.h>

namespace cudaPoissonSampling
{
/** Splits the density image into partsX x partsY cells; cell (partIndex mod partsX, partIndex div partsX) is mapped
 *  onto the sampling area. The whole image is {1, 1, 0}. */
struct partitionAttributes
{
    int partsX;
    int partsY;
    int partIndex;
};
} // namespace cudaPoissonSampling

/** Result of a completed sampling call. */
constexpr int kSamplingDone = 0;
/** The PNG could not be opened or decoded; nothing was changed. */
constexpr int kSamplingPngFailed = 301;
/** The arguments were refused (minDistance below 1, or an area that needs more than 15 tree levels); nothing was
 *  changed. */
constexpr int kSamplingRefused = 302;
/** A host allocation failed; the caller's vector and image buffer were not changed. */
constexpr int kSamplingOutOfHostMemory = 303;

/** Samples area {x0, y0, x1, y1} (corners in either order) with a uniform minimum distance; appends x, y of every
 *  point to outXY. Throws thrust::system_error when a CUDA call fails. */
int SamplePoissonDisk(std::vector<float>* outXY, int minDistance, int tries, const float4& area);

/** Samples area with a minimum distance read per candidate from the grey PNG at pngPath, interpolated from
 *  minDistance (black) to maxDistance (white). Frees *imageData (when not null) and hands back a malloc'd copy of the
 *  decoded pixels with their width and height. Throws thrust::system_error when a CUDA call fails. */
int SamplePoissonDiskFromImage(std::vector<float>* outXY, unsigned char** imageData, unsigned* width, unsigned* height,
                               std::string pngPath, int tries, const float4& area, int minDistance, int maxDistance,
                               cudaPoissonSampling::partitionAttributes partition);

/** Minimum distance at pos from the density image: returns 1 and writes *distance (100000 where the pixel maps to
 *  maxDistance), or 0 after a message when pos maps outside the image (or the partition or area is degenerate). */
int GetPixelDistance(const unsigned char* image, int width, int height, float2 pos, int* distance, float4 area,
                     int minDistance, int maxDistance, cudaPoissonSampling::partitionAttributes partition);
