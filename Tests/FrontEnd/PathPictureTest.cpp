// The path of a play run drawn over the top-down picture.
#include "EngineTestFixture.h"

#include "Engine/World.h"
#include "EngineLayer/TopDownPicture.h"
#include "EngineLayer/TopDownScreenshot.h"
#include "Landscape.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <limits>

using fenwold::engine::FTopDownScreenshot;

namespace
{
using namespace fenwold::engine;

constexpr Rgb black{0, 0, 0};

/** Columns First..Last of a row, or rows First..Last of a column, all of one colour. */
void ExpectRun(const Picture& picture, bool bRow, int at, int first, int last, Rgb colour)
{
    for (int i = first; i <= last; ++i)
    {
        const Rgb pixel = bRow ? picture.At(i, at) : picture.At(at, i);
        EXPECT_EQ(pixel, colour) << (bRow ? "column " : "row ") << i;
    }
}

int CountOf(const Picture& picture, Rgb colour)
{
    int count = 0;
    for (int row = 0; row < picture.Height(); ++row)
    {
        for (int column = 0; column < picture.Width(); ++column)
        {
            count += picture.At(column, row) == colour ? 1 : 0;
        }
    }
    return count;
}
} // namespace

// Ten world units a pixel: the path's corners (15, 15), (185, 15) and (185, 85) are pixels (1, 1), (18, 1), (18, 8).
TEST(PathPicture, DrawsTheLineBetweenTheMarksAndNothingElse)
{
    Picture picture(20, 10);
    DrawPath(picture, {0, 0, 200, 100}, {{15, 15}, {185, 15}, {185, 85}}, 1, 3);

    EXPECT_EQ(picture.At(1, 1), pathStartColour);
    EXPECT_EQ(picture.At(0, 0), pathStartColour);
    EXPECT_EQ(picture.At(2, 2), pathStartColour);
    ExpectRun(picture, true, 1, 3, 16, pathColour);
    ExpectRun(picture, false, 18, 1, 6, pathColour);
    EXPECT_EQ(picture.At(18, 8), pathEndColour);
    EXPECT_EQ(picture.At(19, 9), pathEndColour);
    EXPECT_EQ(CountOf(picture, pathColour), 14 + 6 + 1);
    EXPECT_EQ(CountOf(picture, black), 200 - 21 - 9 - 9);
}

TEST(PathPicture, ThickLinesCoverTheirWidthAndTheEndMarkGoesOnTop)
{
    Picture picture(20, 10);
    DrawPath(picture, {0, 0, 200, 100}, {{15, 45}, {185, 45}, {15, 45}}, 3, 1);
    ExpectRun(picture, false, 10, 3, 5, pathColour);
    EXPECT_EQ(picture.At(10, 2), black);
    EXPECT_EQ(picture.At(10, 6), black);
    EXPECT_EQ(picture.At(1, 4), pathEndColour);
}

// Points far off the picture cost no time and draw only what is inside; points that are not finite draw nothing.
TEST(PathPicture, ClipsWhatLiesOutsideThePicture)
{
    Picture picture(20, 10);
    const float far = 1e9f;
    DrawPath(picture, {0, 0, 200, 100},
             {{-far, 45}, {far, 45}, {std::numeric_limits<float>::quiet_NaN(), 0}, {-far, -far}, {-far, far}}, 1, 1);
    ExpectRun(picture, true, 4, 0, 19, pathColour);
    EXPECT_EQ(CountOf(picture, pathColour), 20);

    EXPECT_THROW(DrawPath(picture, {0, 0, 200, 100}, {{0, 0}}, 0, 1), std::invalid_argument);
    EXPECT_THROW(DrawPath(picture, {0, 0, 0, 100}, {{0, 0}}), std::invalid_argument);
    DrawPath(picture, {0, 0, 200, 100}, {});
    EXPECT_EQ(CountOf(picture, pathColour), 20);
}

class PathScreenshot : public FEngineTest
{
};

// A landscape from (-500, -500) to (500, 500) and a path that starts near its edge and walks off it to (900, 5): the
// picture grows to take in the point outside and its margin, 1500 by 1000 units at ten a pixel.
TEST_F(PathScreenshot, TakesInThePathAndDrawsItOverTheWorld)
{
    WriteHeightMap("Content/Landscapes/Flat.png", 11, 11, std::vector<std::uint16_t>(121, 32768));
    Boot();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, FName(TEXT("PathWorld")));
    auto* Landscape = World->SpawnActor<ALandscape>(
        ALandscape::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(-500, -500, 0), FVector(100)));
    ASSERT_TRUE(Landscape->SetHeightMap(TEXT("/Game/Landscapes/Flat")));

    TArray<FVector> Walked;
    Walked.Add(FVector(-300, 480, 0));
    Walked.Add(FVector(-300, 5, 0));
    Walked.Add(FVector(900, 5, 50));
    FString Error;
    const FString Path = FTopDownScreenshot::TakeWithPath(World, Walked, Error, 150);
    ASSERT_FALSE(Path.IsEmpty()) << *Error;
    World->DestroyWorld();

    std::vector<unsigned char> Rgb;
    unsigned Width = 0;
    unsigned Height = 0;
    ASSERT_EQ(lodepng::decode(Rgb, Width, Height, Path.ToStdString(), LCT_RGB, 8), 0u);
    ASSERT_EQ(Width, 150u);
    ASSERT_EQ(Height, 100u);
    const auto At = [&](unsigned Column, unsigned Row)
    {
        const std::size_t I = (static_cast<std::size_t>(Row) * Width + Column) * 3;
        return fenwold::engine::Rgb{Rgb[I], Rgb[I + 1], Rgb[I + 2]};
    };
    // Pixel (c, r) shows the ten-unit square from (-500 + 10c, -500 + 10r).
    EXPECT_EQ(At(20, 98), pathStartColour);
    EXPECT_EQ(At(20, 70), pathColour);
    EXPECT_EQ(At(40, 50), pathColour);
    EXPECT_EQ(At(120, 50), pathColour);
    EXPECT_EQ(At(140, 50), pathEndColour);
    EXPECT_EQ(At(40, 20).r, At(40, 20).b);
    EXPECT_GT(At(40, 20).r, 0);
    EXPECT_EQ(At(120, 20), black);
}
