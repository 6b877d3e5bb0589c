#pragma once

// The minimum distance that the density image gives at a point, for GetPixelDistance and the image kernels.

namespace
{
// A degenerate partition or area maps nowhere.
__host__ __device__ int LookUpPixelDistance(const unsigned char* image, int width, int height, float2 pos,
                                            int* distance, float4 area, int minDistance, int maxDistance,
                                            partitionAttributes partition)
{
    const float extentX = AbsDifference(area.x, area.z);
    const float extentY = AbsDifference(area.y, area.w);
    long long index = -1;
    if (partition.partsX >= 1 && partition.partsY >= 1 && extentX > 0.0f && extentY > 0.0f)
    {
        const int cellWidth = width / partition.partsX;
        const int cellHeight = height / partition.partsY;
        const int column = partition.partIndex % partition.partsX;
        const int row = partition.partIndex / partition.partsX;
        const long long px =
            static_cast<long long>(column) * cellWidth +
            TruncateToInt((static_cast<float>(cellWidth) / extentX) * (pos.x - Smaller(area.x, area.z)));
        const long long py =
            static_cast<long long>(row) * cellHeight +
            TruncateToInt((static_cast<float>(cellHeight) / extentY) * (pos.y - Smaller(area.y, area.w)));
        index = py * width + px;
    }
    if (index < 0 || index >= static_cast<long long>(width) * height)
    {
        printf("Trying to reach out of bounds within pixels of image.\n");
        return 0;
    }
    const float span = static_cast<float>(static_cast<long long>(maxDistance) - minDistance);
    const int d = TruncateToInt(static_cast<float>(image[index]) / 255.0f * span + static_cast<float>(minDistance));
    *distance = d == maxDistance ? kSaturatedDistance : d;
    return 1;
}
} // namespace

int GetPixelDistance(const unsigned char* image, int width, int height, float2 pos, int* distance, float4 area,
                     int minDistance, int maxDistance, partitionAttributes partition)
{
    return LookUpPixelDistance(image, width, height, pos, distance, area, minDistance, maxDistance, partition);
}
