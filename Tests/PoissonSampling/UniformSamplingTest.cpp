/*
 * Runs SamplePoissonDisk from end to end on the CUDA layer's device and checks the points, the
 * kernel launches, the printed messages and the memory left behind. Points come back as x, y pairs
 * appended to a float vector, which Points turns into float2 values for the two geometric helpers.
 * LaunchRecorder shows which kernels a call sent out, and failCall makes a chosen runtime call
 * fail. Both must be set up before the sampling call they are meant to observe or disturb.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <thrust/system/cuda/error.h>
#include <thrust/system_error.h>

#include "PoissonSampling.h"
#include "SamplingFixtures.h"

using fenwold::cuda::deviceMemoryCounters;
using fenwold::cuda::failCall;
using fenwold::cuda::LaunchRecorder;
using fenwold::cuda::RuntimeApi;
using testing::HasSubstr;
using testing::StartsWith;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace
{
// A square of side 2000 given by two opposite corners, with y falling from the first to the
// second. At distance 30 its tree has depth 6 and 5461 nodes.
const float4 kSubSpace = make_float4(-1000, 1000, 1000, -1000);

// The base fixture resets the device around each test, so the memory counters checked below
// include nothing from an earlier test.
class UniformSampling : public DeviceTest
{
};

void ExpectPoissonDisk(const std::vector<float2>& points, float minDistance)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        for (size_t j = i + 1; j < points.size(); ++j)
        {
            ASSERT_GT(PointDistance(points[i], points[j]), minDistance)
                << points[i].x << "," << points[i].y << " and " << points[j].x << "," << points[j].y;
        }
    }
}

// The area holds two opposite corners, x, y and z, w, and callers pass them in differing orders.
// Unlike the pair check, this one reports each point that lies outside.
void ExpectInside(const std::vector<float2>& points, float4 area)
{
    for (const float2 p : points)
    {
        EXPECT_TRUE(IsInRect(p, make_float2(area.x, area.y), make_float2(area.z, area.w))) << p.x << "," << p.y;
    }
}

TEST_F(UniformSampling, FillsTheSubSpaceWithPointsNoCloserThanTheMinimumDistance)
{
    // Three values are already present, so the call has to append: n points must leave 3 + 2 * n
    // floats, an odd size, with the old values in front.
    std::vector<float> xy = {7.0f, 8.0f, 9.0f};
    CaptureStdout();
    EXPECT_EQ(SamplePoissonDisk(&xy, 30, 30, kSubSpace), kSamplingDone);
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_EQ(xy.size() % 2, 1u);
    EXPECT_EQ(xy[0], 7.0f);
    EXPECT_EQ(xy[2], 9.0f);
    const std::vector<float2> points = Points(xy, 3);
    EXPECT_GT(points.size(), 1000u);
    // A tree of depth 6 has 4^6 = 4096 deepest cells, and each can give at most one point.
    EXPECT_LE(points.size(), 4096u);
    ExpectInside(points, kSubSpace);
    ExpectPoissonDisk(points, 30);
    const fenwold::cuda::DeviceMemoryCounters left = deviceMemoryCounters();
    EXPECT_EQ(left.liveAllocations, 0u);
    EXPECT_EQ(left.heapBytes, 0u);
}

TEST_F(UniformSampling, RunsTheLaunchesOfItsTreeSize)
{
    LaunchRecorder recorder;
    std::vector<float> xy;
    ASSERT_EQ(SamplePoissonDisk(&xy, 30, 30, kSubSpace), kSamplingDone);
    const std::vector<fenwold::cuda::LaunchRecord> launches = recorder.launches();
    // Setup_rand, InitNode and the first cuda_SampleThrow go out once each, then four launches for
    // each of the five further levels, then MoveMemoryToArray: 24 in all.
    ASSERT_EQ(launches.size(), 1u + 1u + 1u + 4u * 5u + 1u);
    EXPECT_EQ(launches[0].kernel, "Setup_rand");
    // 5461 / 64 in whole numbers is 85.
    EXPECT_EQ(launches[0].grid.x, 85u);
    EXPECT_EQ(launches[0].block.x, 64u);
    EXPECT_EQ(launches[0].integerArguments[1], 5461);
    EXPECT_EQ(launches[1].kernel, "InitNode");
    EXPECT_EQ(launches[2].kernel, "cuda_SampleThrow");
    EXPECT_THAT(launches[2].integerArguments, testing::ElementsAre(30, 30, 0, 1, 5));
    EXPECT_EQ(launches.back().kernel, "MoveMemoryToArray");
    EXPECT_EQ(launches.back().grid.x, 2048u);
    EXPECT_EQ(launches.back().block.x, 32u);
    EXPECT_THAT(launches.back().integerArguments, testing::ElementsAre(0, 1365, 341));
}

TEST_F(UniformSampling, SmallAreasGiveTheRootOrItsChildren)
{
    // A side of 40 gives depth 0, so the root's point is the only one. A side of 60 gives depth 1,
    // with up to four points and one launch more.
    const struct
    {
        float4 area;
        size_t maxPoints;
        size_t launches;
    } cases[] = {{{0, 0, 40, 40}, 1, 3}, {{0, 0, 60, 60}, 4, 4}};
    for (const auto& c : cases)
    {
        LaunchRecorder recorder;
        std::vector<float> xy;
        ASSERT_EQ(SamplePoissonDisk(&xy, 30, 30, c.area), kSamplingDone);
        EXPECT_GE(xy.size(), 2u);
        EXPECT_LE(xy.size(), 2 * c.maxPoints);
        ExpectInside(Points(xy), c.area);
        ExpectPoissonDisk(Points(xy), 30);
        EXPECT_EQ(recorder.launches().size(), c.launches);
    }
}

// The tree is sized from the longer side, so across a strip the nodes of one launch lie closer than the minimum
// distance; several runs on every worker, since two such nodes must grow at the same time to show it.
TEST_F(UniformSampling, StripsHoldTheMinimumDistanceInBothOrientations)
{
    // In the first strip 5000 is halved eight times, to about 19.5, and 300 with it, to about 1.2.
    // Neighbouring cells are then far narrower than the distance of 15. The last three rows are
    // the first three with x and y swapped.
    const struct
    {
        float4 area;
        int minDistance;
    } cases[] = {{{0, 300, 5000, 0}, 15}, {{0, 0, 2000, 200}, 10}, {{0, 0, 3000, 150}, 10},
                 {{300, 0, 0, 5000}, 15}, {{0, 0, 200, 2000}, 10}, {{0, 0, 150, 3000}, 10}};
    for (const auto& c : cases)
    {
        for (int run = 0; run < 3; ++run)
        {
            std::vector<float> xy;
            ASSERT_EQ(SamplePoissonDisk(&xy, c.minDistance, 30, c.area), kSamplingDone);
            const std::vector<float2> points = Points(xy);
            EXPECT_GT(points.size(), 1000u);
            ExpectInside(points, c.area);
            ExpectPoissonDisk(points, static_cast<float>(c.minDistance));
        }
    }
}

TEST_F(UniformSampling, TwoCallsInOneSecondDrawDifferentPatterns)
{
    std::vector<float> first;
    std::vector<float> second;
    ASSERT_EQ(SamplePoissonDisk(&first, 30, 30, kSubSpace), kSamplingDone);
    ASSERT_EQ(SamplePoissonDisk(&second, 30, 30, kSubSpace), kSamplingDone);
    // Exact coordinates are compared, so a repeated pattern would put every point of the second
    // run in this set.
    std::set<std::pair<float, float>> seen;
    for (const float2 p : Points(first))
    {
        seen.emplace(p.x, p.y);
    }
    size_t shared = 0;
    for (const float2 p : Points(second))
    {
        shared += seen.count({p.x, p.y});
    }
    // A few chance matches are allowed: with 2000 points in the set, 99 shared ones pass and 100
    // fail. An empty first run fails too, since 0 is not below 0.
    EXPECT_LT(shared, seen.size() / 20) << shared << " of " << seen.size() << " points in both";
}

TEST_F(UniformSampling, AnAreaTooNarrowForAWholeUnitPointGivesNone)
{
    std::vector<float> xy;
    CaptureStdout();
    // Finding no point still counts as a completed run, so the status is kSamplingDone and the
    // vector stays empty.
    EXPECT_EQ(SamplePoissonDisk(&xy, 30, 30, make_float4(0, 0, 1.5f, 100)), kSamplingDone);
    // The whole output is compared, so each message must appear exactly once and nothing else may
    // be printed.
    EXPECT_EQ(GetCapturedStdout(), "The given index to migrate does not point to valid node \n"
                                   "sector told to skip is higher than 4 \n");
    EXPECT_TRUE(xy.empty());
}

TEST_F(UniformSampling, RefusesAMinimumDistanceBelowOneWithoutTouchingTheDevice)
{
    for (const int minDistance : {0, -5})
    {
        LaunchRecorder recorder;
        // The one value put in beforehand shows that a refused call neither clears the vector nor
        // appends to it.
        std::vector<float> xy = {1.0f};
        CaptureStderr();
        EXPECT_EQ(SamplePoissonDisk(&xy, minDistance, 30, kSubSpace), kSamplingRefused);
        EXPECT_THAT(GetCapturedStderr(), HasSubstr("minDistance " + std::to_string(minDistance) + " is below 1"));
        EXPECT_EQ(xy.size(), 1u);
        EXPECT_TRUE(recorder.launches().empty());
    }
}

TEST_F(UniformSampling, AFailedCallThrowsAndTheNextCompletedCallReleasesWhatItLeft)
{
    // The second allocation fails, which leaves the first one live: hence the count of 1 after the
    // exception and 0 after the next completed call.
    failCall(RuntimeApi::Malloc, 2, cudaErrorMemoryAllocation);
    std::vector<float> xy;
    CaptureStderr();
    // Caught by hand rather than with EXPECT_THROW because the code, the category and the text of
    // the exception are all checked.
    try
    {
        SamplePoissonDisk(&xy, 30, 30, kSubSpace);
        ADD_FAILURE() << "no exception";
    }
    catch (const thrust::system_error& error)
    {
        EXPECT_EQ(error.code().value(), cudaErrorMemoryAllocation);
        EXPECT_EQ(error.code().category(), thrust::cuda_category());
        EXPECT_THAT(error.what(), HasSubstr("LevelDriver.cuh "));
    }
    // Read after the try block so that the capture ends whether or not the call threw; the test
    // framework allows one stderr capture at a time.
    const std::string line = GetCapturedStderr();
    EXPECT_THAT(line, StartsWith(std::string("GPUassert: ") + cudaGetErrorString(cudaErrorMemoryAllocation)));
    EXPECT_THAT(line, HasSubstr("PoissonSampling/detail/LevelDriver.cuh "));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_TRUE(xy.empty());
    EXPECT_EQ(deviceMemoryCounters().liveAllocations, 1u);
    EXPECT_EQ(SamplePoissonDisk(&xy, 30, 30, kSubSpace), kSamplingDone);
    EXPECT_FALSE(xy.empty());
    EXPECT_EQ(deviceMemoryCounters().liveAllocations, 0u);
}

// The launch of sector 0 at level 2 fails; the level's other launches still go out and its error query reports it.
TEST_F(UniformSampling, AFailedSamplingLaunchIsReportedAfterItsLevel)
{
    // Three opening launches and the four of level 1 come first, so the eighth is the first of
    // level 2.
    failCall(RuntimeApi::Launch, 3 + 4 + 1, cudaErrorInvalidConfiguration);
    LaunchRecorder recorder;
    std::vector<float> xy;
    CaptureStderr();
    EXPECT_THROW(SamplePoissonDisk(&xy, 30, 30, kSubSpace), thrust::system_error);
    EXPECT_THAT(GetCapturedStderr(),
                StartsWith(std::string("GPUassert: ") + cudaGetErrorString(cudaErrorInvalidConfiguration)));
    const std::vector<fenwold::cuda::LaunchRecord> launches = recorder.launches();
    // The failed launch is recorded as well, giving 3 + 4 + 4 = 11. A larger count would mean that
    // level 3 started despite the error.
    ASSERT_EQ(launches.size(), 3u + 4u + 4u);
    // Level 2 begins at slot 5 and sectors count from 0, so these values mark the launch of its
    // last sector.
    EXPECT_EQ(launches.back().integerArguments[2], 5);
    EXPECT_EQ(launches.back().integerArguments[5], 3);
}

// A call that fails after nodes were made leaves a used device heap, which refuses a new heap limit until the
// device is reset: the next call must still complete and leave nothing behind.
TEST_F(UniformSampling, TheCallAfterAFailureDuringTheLevelsCompletes)
{
    failCall(RuntimeApi::Launch, 3 + 4 + 1, cudaErrorInvalidConfiguration);
    std::vector<float> xy;
    CaptureStderr();
    EXPECT_THROW(SamplePoissonDisk(&xy, 30, 30, kSubSpace), thrust::system_error);
    // The text is not needed here, but the capture has to be ended.
    GetCapturedStderr();
    // Confirms that the failure really left nodes on the device heap; without them the next call
    // would not meet the case under test.
    EXPECT_GT(deviceMemoryCounters().heapBytes, 0u);
    EXPECT_EQ(SamplePoissonDisk(&xy, 30, 30, kSubSpace), kSamplingDone);
    EXPECT_FALSE(xy.empty());
    EXPECT_EQ(deviceMemoryCounters().liveAllocations, 0u);
    EXPECT_EQ(deviceMemoryCounters().heapBytes, 0u);
}
} // namespace
