/*
 * Checks how GetPixelDistance turns a position into a pixel of a grey image and that pixel's value
 * into a distance. The position is scaled from the area to one cell of the partition, and the
 * cell's offset in the image is added. The first group of tests finds out which pixel was read by
 * marking a single one, and the second fixes the pixel and varies the two thresholds. A failed
 * lookup returns 0, prints a message and leaves the output distance as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <vector_functions.h>

#include "PoissonSampling.h"

using cudaPoissonSampling::partitionAttributes;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
const char* const kOutOfImage = "Trying to reach out of bounds within pixels of image.\n";
// Stands in pixelX for a lookup that must fail; pixelY is then not looked at.
constexpr int kNoPixel = -1;

struct MappingCase
{
    const char* what;
    int width;
    int height;
    float4 area;
    partitionAttributes partition;
    float2 pos;
    int pixelX;
    int pixelY;
};

// GoogleTest finds this overload by argument lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.what;
}

class PixelOfAPosition : public testing::TestWithParam<MappingCase>
{
};

// The expected pixel alone is marked, so the distance tells which pixel the lookup read.
TEST_P(PixelOfAPosition, IsReadThroughThePartitionsCell)
{
    const MappingCase& c = GetParam();
    std::vector<unsigned char> image(static_cast<size_t>(c.width) * c.height, 0);
    if (c.pixelX != kNoPixel)
    {
        // With thresholds 10 and 100, value 128 gives 10 + 90 * 128 / 255, about 55.2, which is
        // cut to 55. An unmarked pixel would give 10, so reading the wrong one shows.
        image[static_cast<size_t>(c.pixelY) * c.width + c.pixelX] = 128;
    }
    // No lookup can produce -7 from these thresholds, so finding it afterwards shows that the
    // output was not written.
    int distance = -7;
    CaptureStdout();
    const int found = GetPixelDistance(image.data(), c.width, c.height, c.pos, &distance, c.area, 10, 100, c.partition);
    const std::string printed = GetCapturedStdout();
    if (c.pixelX == kNoPixel)
    {
        EXPECT_EQ(found, 0) << c.what;
        EXPECT_EQ(distance, -7) << c.what;
        EXPECT_EQ(printed, kOutOfImage) << c.what;
    }
    else
    {
        EXPECT_EQ(found, 1) << c.what;
        EXPECT_EQ(distance, 55) << c.what;
        EXPECT_EQ(printed, "") << c.what;
    }
}

// The bounds test applies to the index y * width + x, not to each coordinate. At x = 100 the
// column is 200, so row 0 gives index 200, which is column 0 of row 1, while row 99 gives 20000,
// one past the end. Coordinates are cut toward zero, so -0.3 still lands in column 0. In the
// odd-sized image a cell is 100 by 50 pixels, and cell 3 starts at (100, 50), so it ends at (199,
// 99).
INSTANTIATE_TEST_SUITE_P(
    ScalesEdgesAndCells, PixelOfAPosition,
    testing::Values(
        MappingCase{"two pixels a unit across", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {50, 25}, 100, 25},
        MappingCase{"smaller corner", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {0, 0}, 0, 0},
        MappingCase{"far x edge wraps to the next row", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {100, 0}, 0, 1},
        MappingCase{"far corner is past the image", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {100, 99.5f}, kNoPixel, 0},
        MappingCase{"corners in the other order", 200, 100, {100, 100, 0, 0}, {1, 1, 0}, {50, 25}, 100, 25},
        MappingCase{"less than a pixel left of the area", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {-0.3f, 25}, 0, 25},
        MappingCase{"above the image", 200, 100, {0, 0, 100, 100}, {1, 1, 0}, {0, -1}, kNoPixel, 0},
        MappingCase{"cell 3 of 2 x 2", 200, 100, {0, 0, 100, 100}, {2, 2, 3}, {0, 0}, 100, 50},
        MappingCase{"area away from the origin", 200, 100, {-50, 20, 50, 120}, {2, 2, 1}, {0, 70}, 150, 25},
        MappingCase{"odd size: the last column and row are in no cell",
                    201,
                    101,
                    {0, 0, 100, 100},
                    {2, 2, 3},
                    {99.9f, 99.9f},
                    199,
                    99},
        MappingCase{"no columns", 200, 100, {0, 0, 100, 100}, {0, 1, 0}, {50, 25}, kNoPixel, 0},
        MappingCase{"no rows", 200, 100, {0, 0, 100, 100}, {1, 0, 0}, {50, 25}, kNoPixel, 0},
        MappingCase{"area without width", 200, 100, {5, 0, 5, 100}, {1, 1, 0}, {5, 25}, kNoPixel, 0},
        MappingCase{"area without height", 200, 100, {0, 7, 100, 7}, {1, 1, 0}, {50, 7}, kNoPixel, 0}));

TEST(GetPixelDistance, InterpolatesBetweenTheThresholdsAndSaturatesAtTheUpperOne)
{
    const unsigned char image[] = {0, 128, 255, 254};
    const struct
    {
        int minDistance;
        int maxDistance;
        // A result that reaches the upper threshold becomes 100000. Value 254 with 10 and 100
        // gives about 99.6 and stays 99, but equal thresholds saturate even for value 0.
        int expected[4];
    } cases[] = {
        {10, 100, {10, 55, 100000, 99}}, {40, 40, {100000, 100000, 100000, 100000}}, {0, 1, {0, 0, 100000, 0}}};
    for (const auto& c : cases)
    {
        for (int pixel = 0; pixel < 4; ++pixel)
        {
            // The area is as large as the image, so adding a half aims at the middle of each
            // pixel, away from rounding at its borders.
            int distance = -1;
            EXPECT_EQ(GetPixelDistance(image, 4, 1, make_float2(pixel + 0.5f, 0.5f), &distance, make_float4(0, 0, 4, 1),
                                       c.minDistance, c.maxDistance, {1, 1, 0}),
                      1);
            EXPECT_EQ(distance, c.expected[pixel]) << c.minDistance << ".." << c.maxDistance << " pixel " << pixel;
        }
    }
}
} // namespace
