/*
 * Runs the image-driven sampler on small PNG files written to a scratch folder and checks what it
 * prints, returns and hands back to its caller. CallerState holds the in-out arguments of a call,
 * so a test can sample twice with the same state or see that a failed call left it alone. Stdout
 * is captured around the calls because the sampler prints the image's size, some pixels and the
 * node count. The device's allocation counter and the launch recorder show whether device work was
 * done or memory stayed behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PoissonSampling.h"
#include "SamplingFixtures.h"

using cudaPoissonSampling::partitionAttributes;
using fenwold::cuda::deviceMemoryCounters;
using fenwold::cuda::LaunchRecorder;
using testing::HasSubstr;
using testing::StartsWith;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
const partitionAttributes kWholeImage{1, 1, 0};

std::vector<unsigned char> Gradient(unsigned width, unsigned height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Since 7 is odd, the first 256 pixels all differ, so a printed value tells which pixel
        // was read: 35 is pixel 5, and 94 is pixel 50 (350 - 256).
        pixels[i] = static_cast<unsigned char>(i * 7 % 256);
    }
    return pixels;
}

// The caller's side of one call: its vector, image buffer and size.
struct CallerState
{
    std::vector<float> xy;
    unsigned char* image = nullptr;
    unsigned width = 0;
    unsigned height = 0;

    // The image is released with free, so whatever a test puts there must come from malloc.
    ~CallerState() { free(image); }

    int Sample(const std::string& path, float4 area, int minDistance, int maxDistance, int tries = 30)
    {
        return SamplePoissonDiskFromImage(&xy, &image, &width, &height, path, tries, area, minDistance, maxDistance,
                                          kWholeImage);
    }
};

class ImageSampling : public DeviceTest
{
protected:
    ScratchFolder folder;
};

TEST_F(ImageSampling, PrintsTheImagesSizeAndPixelsBeforeSampling)
{
    const std::vector<unsigned char> pixels = Gradient(20, 10);
    WriteGreyPng(folder.File("density.png"), pixels, 20, 10);
    CallerState caller;
    CaptureStdout();
    ASSERT_EQ(caller.Sample(folder.File("density.png"), make_float4(0, 0, 60, 60), 30, 90), kSamplingDone);
    // The last of the 200 pixels is 199 * 7 % 256 = 113. The 5 nodes are the root and its four
    // children.
    const std::string expected = "width is 20.000000 and height is 10.000000\n"
                                 "random value is 35 and 94\n"
                                 "last random value is 113"
                                 "Values at 0 0 is 0 \nValues at 1 0 is 7 \nValues at 2 0 is 14 \n"
                                 "Values at 3 0 is 21 \nValues at 4 0 is 28 \n"
                                 "numOfTotalCubes is 5\n";
    EXPECT_EQ(GetCapturedStdout(), expected);
}

TEST_F(ImageSampling, ShowsOnlyPixelsThatATinyImageHas)
{
    // Two pixels have neither pixel 5 nor pixel 50, so the random value line is dropped. Fourteen
    // pixels have pixel 5 but not pixel 50, so only 35 is shown, and the last value is 13 * 7 =
    // 91.
    const struct
    {
        unsigned width;
        unsigned height;
        const char* lines;
    } cases[] = {{2, 1,
                  "width is 2.000000 and height is 1.000000\nlast random value is 7"
                  "Values at 0 0 is 0 \nValues at 1 0 is 7 \n"},
                 {7, 2,
                  "width is 7.000000 and height is 2.000000\nrandom value is 35\nlast random value is 91"
                  "Values at 0 0 is 0 \nValues at 1 0 is 7 \nValues at 2 0 is 14 \nValues at 3 0 is 21 \n"
                  "Values at 4 0 is 28 \n"}};
    for (const auto& c : cases)
    {
        WriteGreyPng(folder.File("tiny.png"), Gradient(c.width, c.height), c.width, c.height);
        CallerState caller;
        CaptureStdout();
        ASSERT_EQ(caller.Sample(folder.File("tiny.png"), make_float4(0, 0, 40, 40), 30, 90), kSamplingDone);
        EXPECT_EQ(GetCapturedStdout(), std::string(c.lines) + "numOfTotalCubes is 1\n");
    }
}

TEST_F(ImageSampling, HandsBackAFreshCopyOfThePixelsAndFreesTheOldBuffer)
{
    const std::vector<unsigned char> pixels = Gradient(16, 12);
    WriteGreyPng(folder.File("density.png"), pixels, 16, 12);
    CallerState caller;
    // Gives the first call an old buffer to replace; the second call then replaces the buffer that
    // the first one handed back.
    caller.image = static_cast<unsigned char*>(malloc(3));
    for (int call = 0; call < 2; ++call)
    {
        unsigned char* before = caller.image;
        CaptureStdout();
        ASSERT_EQ(caller.Sample(folder.File("density.png"), make_float4(0, 0, 40, 40), 30, 90), kSamplingDone);
        // Ends the capture, which must happen before the next round starts one: googletest allows
        // a single stdout capture at a time.
        GetCapturedStdout();
        ASSERT_NE(caller.image, nullptr);
        EXPECT_NE(caller.image, before);
        EXPECT_EQ(caller.width, 16u);
        EXPECT_EQ(caller.height, 12u);
        EXPECT_EQ(std::memcmp(caller.image, pixels.data(), pixels.size()), 0);
    }
    EXPECT_EQ(deviceMemoryCounters().liveAllocations, 0u);
}

TEST_F(ImageSampling, DarkPixelsGiveTheLowerThresholdAndWhiteOnesNoSamples)
{
    const float4 area = make_float4(100, 100, 400, 400);
    // Black must yield a well-filled area whose points keep the lower distance of 20. White must
    // leave exactly one point, so its pair loop has nothing to compare.
    const struct
    {
        unsigned char pixel;
        size_t minPoints;
        size_t maxPoints;
    } cases[] = {{0, 50, 4096}, {255, 1, 1}};
    for (const auto& c : cases)
    {
        WriteGreyPng(folder.File("flat.png"), std::vector<unsigned char>(64 * 64, c.pixel), 64, 64);
        CallerState caller;
        CaptureStdout();
        ASSERT_EQ(caller.Sample(folder.File("flat.png"), area, 20, 200), kSamplingDone);
        GetCapturedStdout();
        const std::vector<float2> points = Points(caller.xy);
        EXPECT_GE(points.size(), c.minPoints);
        EXPECT_LE(points.size(), c.maxPoints);
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_TRUE(IsInRect(points[i], make_float2(100, 100), make_float2(400, 400)));
            for (size_t j = i + 1; j < points.size(); ++j)
            {
                ASSERT_GT(PointDistance(points[i], points[j]), 20.0f);
            }
        }
    }
}

TEST_F(ImageSampling, SizesTheTreeFromTheLowerThresholdAlone)
{
    WriteGreyPng(folder.File("density.png"), Gradient(8, 8), 8, 8);
    // An upper threshold just above the lower one and a very large one must give the same 5 nodes.
    for (const int maxDistance : {31, 5000})
    {
        CallerState caller;
        CaptureStdout();
        ASSERT_EQ(caller.Sample(folder.File("density.png"), make_float4(0, 0, 60, 60), 30, maxDistance), kSamplingDone);
        EXPECT_THAT(GetCapturedStdout(), HasSubstr("numOfTotalCubes is 5\n"));
    }
}

TEST_F(ImageSampling, AnUndecodablePngChangesNothingAndTouchesNoDevice)
{
    // Starts with the PNG signature, so it can only be rejected for what follows; the text file
    // lacks even the signature.
    WriteFile(folder.File("broken.png"), "\x89PNG\r\n\x1a\nnot really a png");
    WriteFile(folder.File("text.png"), "plain text");
    // The code is pinned for the missing file alone; for the two bad files only the prefix is
    // compared.
    const struct
    {
        std::string path;
        const char* printed;
    } cases[] = {{folder.File("missing.png"), "error is 78"},
                 {folder.File("broken.png"), "error is "},
                 {folder.File("text.png"), "error is "}};
    for (const auto& c : cases)
    {
        LaunchRecorder recorder;
        // Filled with recognisable values so that any write by the failing call would show. The
        // image comes from malloc because the destructor frees it.
        CallerState caller;
        caller.xy = {1.0f, 2.0f};
        caller.image = static_cast<unsigned char*>(malloc(4));
        unsigned char* before = caller.image;
        caller.width = 2;
        caller.height = 2;
        CaptureStdout();
        EXPECT_EQ(caller.Sample(c.path, make_float4(0, 0, 60, 60), 30, 90), kSamplingPngFailed);
        const std::string printed = GetCapturedStdout();
        EXPECT_THAT(printed, StartsWith(c.printed)) << c.path;
        EXPECT_EQ(printed.find('\n'), std::string::npos);
        EXPECT_EQ(caller.image, before);
        EXPECT_EQ(caller.width, 2u);
        EXPECT_EQ(caller.height, 2u);
        EXPECT_EQ(caller.xy.size(), 2u);
        EXPECT_TRUE(recorder.launches().empty());
        EXPECT_EQ(deviceMemoryCounters().liveAllocations, 0u);
    }
}

TEST_F(ImageSampling, RefusesAMinimumDistanceBelowOneBeforeReadingTheImage)
{
    CallerState caller;
    testing::internal::CaptureStderr();
    // The path names no file, so getting kSamplingRefused rather than kSamplingPngFailed proves
    // that the distance is checked first.
    EXPECT_EQ(caller.Sample(folder.File("missing.png"), make_float4(0, 0, 60, 60), 0, 90), kSamplingRefused);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("minDistance 0 is below 1"));
    EXPECT_EQ(caller.image, nullptr);
}
} // namespace
