/*
 * Checks the top-down picture pixel by pixel, and its PNG encoding by decoding it again. A small
 * ramp gives each column its own grey, so whole rows can be compared with expected colours, with
 * instance layers drawn over it.
 */
#include "EngineLayer/TopDownPicture.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <vector>

namespace
{

using namespace fenwold::engine;

constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};

/** 100 x 100 units, rising along X from z 0 to 100. */
HeightField Ramp()
{
    // Local heights 0 and 1 are scaled by 100, so z equals x across the field.
    return HeightField(2, 2, {32768, 32768 + 128, 32768, 32768 + 128}, {{0, 0, 0}, {100, 100, 100}});
}

std::vector<Rgb> Row(const Picture& picture, int row)
{
    std::vector<Rgb> pixels;
    for (int column = 0; column < picture.Width(); ++column)
    {
        pixels.push_back(picture.At(column, row));
    }
    return pixels;
}

Rgb Grey(std::uint8_t v)
{
    return {v, v, v};
}

TEST(TopDownPicture, ShadesFieldsByHeightAndLeavesTheRestBlack)
{
    const HeightField ramp = Ramp();
    const Picture picture = DrawTopDown({&ramp}, {}, {0, 0, 125, 100}, 5, 2);
    // Pixel centres at x 12.5, 37.5, 62.5, 87.5 and 112.5 (beyond the field).
    const std::vector<Rgb> expected{Grey(68), Grey(108), Grey(148), Grey(188), black};
    EXPECT_EQ(Row(picture, 0), expected);
    EXPECT_EQ(Row(picture, 1), expected);
}

TEST(TopDownPicture, DrawsInstancesOverTheFieldLaterLayersOnTop)
{
    const HeightField ramp = Ramp();
    InstanceStore small;
    small.Add(Transform{{}, {55, 10, 0}, {1, 1, 1}});  // one pixel: column 2, row 0
    small.Add(Transform{{}, {500, 10, 0}, {1, 1, 1}}); // outside the picture
    InstanceStore wide;
    wide.Add(Transform{{}, {32, 75, 0}, {2, 1, 1}}); // X 12..52 and Y 65..85: columns 0..2, row 1
    // The last value of a layer is a half size that the instance scale multiplies: 10 * 2 along X
    // gives 32 - 20..32 + 20. With half size 0 an instance still marks the pixel it lies in.
    const Picture picture = DrawTopDown({&ramp}, {{&small, red, 0.0f}, {&wide, blue, 10.0f}}, {0, 0, 100, 100}, 4, 2);

    EXPECT_EQ(Row(picture, 0), (std::vector<Rgb>{Grey(68), Grey(108), red, Grey(188)}));
    EXPECT_EQ(Row(picture, 1), (std::vector<Rgb>{blue, blue, blue, Grey(188)}));
    // Drawing has built the render tree, which counts the instance outside the picture too.
    EXPECT_EQ(small.RenderInstanceCount(), 2u);
}

TEST(TopDownPicture, RefusesEmptyPicturesAndRectangles)
{
    EXPECT_THROW(DrawTopDown({}, {}, {0, 0, 100, 100}, 0, 10), std::invalid_argument);
    EXPECT_THROW(DrawTopDown({}, {}, {0, 0, 0, 100}, 10, 10), std::invalid_argument);
}

TEST(TopDownPicture, EncodesAnRgbPng)
{
    // Unequal sides and a single coloured pixel in the last corner reveal swapped axes or a wrong
    // row order.
    Picture picture(3, 2);
    picture.Set(2, 1, red);
    const std::vector<unsigned char> png = EncodePng(picture);

    std::vector<unsigned char> decoded;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(decoded, width, height, png, LCT_RGB, 8), 0u);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(decoded, picture.Bytes());
}

} // namespace
