/*
 * Runs the sampling kernels on small device trees and checks the downloaded result slot by slot.
 * Growing a node first moves its own point down into the child whose sector holds it, then throws
 * candidates into the other sectors and keeps those far enough from existing points. The minimum
 * distance is either one number or is read from an image at each candidate. Kernel messages are
 * part of what is checked, and device output reaches the host at a synchronisation, so each
 * capture ends only after one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "SamplingFixtures.h"

using cudaPoissonSampling::partitionAttributes;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
const float2 kOrigin = make_float2(0, 0);

class SamplingKernel : public DeviceTest
{
protected:
    // Grows the root of a one-level tree with the uniform root launch.
    static std::vector<quadNode> GrowRoot(float2 rootPoint, float2 botRight, int minDistance, int tries)
    {
        // Five slots are the root and its four children, which is a whole tree of depth 1.
        DeviceSlots slots(5);
        slots.Make(0, rootPoint, kOrigin, botRight);
        TEST_LAUNCH(1, 1, cuda_SampleThrow, minDistance, tries, slots.nodes, 0, 1, slots.states, 5);
        EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
        return slots.Download(1);
    }
};

// Counts the filled child slots of the root in a flat tree, where an empty slot has the position
// (0, 0). Samples keep away from the borders, so none of them can be mistaken for an empty slot.
int ChildCount(const std::vector<quadNode>& flat)
{
    int children = 0;
    for (int slot = 1; slot <= 4; ++slot)
    {
        children += flat[slot].pos.x != 0 || flat[slot].pos.y != 0;
    }
    return children;
}

TEST_F(SamplingKernel, WithoutTriesOnlyMigrates)
{
    const std::vector<quadNode> flat = GrowRoot(make_float2(30, 70), make_float2(100, 100), 5, 0);
    EXPECT_EQ(ChildCount(flat), 1);
    // The point (30, 70) has a low x and a high y, which is sector 2 and therefore slot 3. The
    // root keeps its copy.
    EXPECT_EQ(flat[3].pos.x, 30.0f);
    EXPECT_EQ(flat[3].pos.y, 70.0f);
    EXPECT_EQ(flat[0].pos.x, 30.0f);
}

TEST_F(SamplingKernel, PlacesOneWholeUnitSamplePerOtherSectorOneUnitInside)
{
    const std::vector<quadNode> flat = GrowRoot(make_float2(30, 70), make_float2(100, 100), 5, 30);
    ASSERT_EQ(ChildCount(flat), 4);
    // Slot 3 is left out because it holds the root's own point, which was moved there and not
    // drawn.
    for (const int slot : {1, 2, 4})
    {
        const quadNode& sample = flat[slot];
        EXPECT_EQ(sample.pos.x, std::trunc(sample.pos.x));
        EXPECT_EQ(sample.pos.y, std::trunc(sample.pos.y));
        EXPECT_GE(sample.pos.x, std::min(sample.topLeft.x, sample.botRight.x) + 1);
        EXPECT_LE(sample.pos.x, std::max(sample.topLeft.x, sample.botRight.x) - 1);
        EXPECT_GE(sample.pos.y, std::min(sample.topLeft.y, sample.botRight.y) + 1);
        EXPECT_LE(sample.pos.y, std::max(sample.topLeft.y, sample.botRight.y) - 1);
    }
}

// In sectors 2.5 units wide the only candidates are (1,1), (3,1) and (1,3), 2 apart.
TEST_F(SamplingKernel, RejectsACandidateExactlyTheMinimumDistanceAway)
{
    const struct
    {
        int minDistance;
        // The root's point takes slot 4. With distance 1 all three candidates fit. With distance
        // 2, (1, 1) is placed first and both others lie exactly 2 from it, so only slots 1 and 4
        // are filled. This also relies on sector 0 being served before sectors 1 and 2.
        int children;
    } cases[] = {{1, 4}, {2, 2}};
    for (const auto& c : cases)
    {
        const std::vector<quadNode> flat = GrowRoot(make_float2(4.5f, 4.5f), make_float2(5, 5), c.minDistance, 3);
        EXPECT_EQ(ChildCount(flat), c.children) << c.minDistance;
        EXPECT_EQ(flat[1].pos.x, 1.0f);
        EXPECT_EQ(flat[1].pos.y, 1.0f);
    }
}

TEST_F(SamplingKernel, RootWithoutAPointSaysSoAndThrowsIntoAllFourSectors)
{
    CaptureStdout();
    // The position (0, 0) counts as having no point, so nothing can be moved down. No sector is
    // then taken, and all four receive a sample instead of three.
    const std::vector<quadNode> flat = GrowRoot(kOrigin, make_float2(100, 100), 5, 30);
    EXPECT_EQ(GetCapturedStdout(), "The given index to migrate does not point to valid node \n"
                                   "sector told to skip is higher than 4 \n");
    EXPECT_EQ(ChildCount(flat), 4);
}

TEST_F(SamplingKernel, SmallestNodeCannotTakeItsPointDown)
{
    CaptureStdout();
    // Children of a 1 by 1 node would be half a unit wide, which is below the smallest size. The
    // failed move ends the growth, so the 30 tries place nothing.
    const std::vector<quadNode> flat = GrowRoot(make_float2(0.5f, 0.5f), make_float2(1, 1), 1, 30);
    EXPECT_EQ(GetCapturedStdout(), "When adding new node, there was an error within InsertQuad - stack overflow or "
                                   "trying to make nodes smaller than 1 \n");
    EXPECT_EQ(ChildCount(flat), 0);
}

TEST_F(SamplingKernel, SectorLaunchSkipsEmptySlotsAndNodesWithoutAPoint)
{
    // Three levels need 1 + 4 + 16 = 21 slots, and slots 5 to 20 are the children of slots 1 to 4.
    DeviceSlots slots(21);
    slots.Make(0, make_float2(75, 25), kOrigin, make_float2(100, 100));
    // This node exists but has the position (0, 0), while slots 2 to 4 stay null, so the launches
    // meet both kinds of slot to skip.
    slots.Make(1, kOrigin, kOrigin, make_float2(50, 50));
    CaptureStdout();
    for (int sector = 0; sector < 4; ++sector)
    {
        TEST_LAUNCH(1, 1, cuda_SampleThrow, 5, 30, slots.nodes, 1, 1, slots.states, 21, sector);
    }
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(), "");
    const std::vector<quadNode> flat = slots.Download(2);
    for (int slot = 5; slot < 21; ++slot)
    {
        EXPECT_EQ(flat[slot].pos.x, 0.0f) << slot;
    }
}

TEST_F(SamplingKernel, SectorLaunchGrowsTheNodesInItsSectorPosition)
{
    DeviceSlots slots(21);
    slots.Make(0, make_float2(75, 25), kOrigin, make_float2(100, 100));
    slots.Make(1, make_float2(10, 10), kOrigin, make_float2(50, 50));
    slots.Make(2, make_float2(75, 25), make_float2(50, 0), make_float2(100, 50));
    // The last argument picks the sector position. Position 1 on this level is slot 2, whose
    // children are slots 9 to 12.
    TEST_LAUNCH(1, 1, cuda_SampleThrow, 5, 30, slots.nodes, 1, 1, slots.states, 21, 1);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    const std::vector<quadNode> flat = slots.Download(2);
    for (int slot = 5; slot <= 8; ++slot)
    {
        EXPECT_EQ(flat[slot].pos.x, 0.0f) << "slot 1 is in sector position 0";
    }
    for (int slot = 9; slot <= 12; ++slot)
    {
        // The node spans x from 50 to 100, so a point in any of its children has an x other than
        // 0.
        EXPECT_NE(flat[slot].pos.x, 0.0f) << slot;
    }
}

// Adds growth of a root whose minimum distance comes from an image. The root's point (75, 75) lies
// in sector 3 and moves to slot 4, leaving three sectors to sample.
class ImageSamplingKernel : public SamplingKernel
{
protected:
    std::vector<quadNode> GrowRootWithImage(const std::vector<unsigned char>& pixels, int width, int height,
                                            float4 area, int minDistance, int maxDistance, int tries)
    {
        unsigned char* image = nullptr;
        EXPECT_EQ(cudaMalloc(&image, pixels.size()), cudaSuccess);
        EXPECT_EQ(cudaMemcpy(image, pixels.data(), pixels.size(), cudaMemcpyHostToDevice), cudaSuccess);
        DeviceSlots slots(5);
        slots.Make(0, make_float2(75, 75), kOrigin, make_float2(100, 100));
        TEST_LAUNCH(1, 1, cuda_SampleThrow, image, width, height, tries, slots.nodes, 0, 1, slots.states, 5, area,
                    minDistance, maxDistance, partitionAttributes{1, 1, 0});
        EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
        // The kernel reads the image while it runs, so it is freed only after the synchronisation.
        cudaFree(image);
        return slots.Download(1);
    }
};

TEST_F(ImageSamplingKernel, TakesEachCandidatesDistanceFromItsPixel)
{
    const float4 area = make_float4(0, 0, 100, 100);
    // Black pixels give the lower threshold, 3, which leaves room in every sector. White pixels
    // saturate to a distance far longer than the area's diagonal of about 141, so only the moved
    // point remains.
    EXPECT_EQ(ChildCount(GrowRootWithImage(std::vector<unsigned char>(100, 0), 10, 10, area, 3, 40, 30)), 4);
    EXPECT_EQ(ChildCount(GrowRootWithImage(std::vector<unsigned char>(100, 255), 10, 10, area, 3, 40, 30)), 1);
}

TEST_F(ImageSamplingKernel, FailedLookupsLeaveTheSectorAtTenThousand)
{
    CaptureStdout();
    const std::vector<quadNode> flat =
        GrowRootWithImage(std::vector<unsigned char>(1, 0), 1, 1, make_float4(0, 0, 1, 1), 3, 40, 1);
    std::string expected;
    for (int sector = 0; sector < 3; ++sector)
    {
        expected += "Trying to reach out of bounds within pixels of image.\nGetting pixel was unsuccessfull.\n";
    }
    EXPECT_EQ(GetCapturedStdout(), expected);
    // The one child is the root's own point. A distance of 10000 cannot be kept anywhere in an
    // area 100 units wide.
    EXPECT_EQ(ChildCount(flat), 1);
}
// Covers the two kernels that prepare a run: the one that seeds the random states and the one that
// makes the root.
class SetUpKernels : public DeviceTest
{
};

TEST_F(SetUpKernels, SetupRandInitialisesExactlyTheFirstCountStates)
{
    curandStateXORWOW* states = nullptr;
    ASSERT_EQ(cudaMalloc(&states, 10 * sizeof(curandStateXORWOW)), cudaSuccess);
    // The pattern makes untouched states recognisable: states 5 to 9 must still behave like it,
    // although the block has 64 threads.
    ASSERT_EQ(cudaMemset(states, 0xab, 10 * sizeof(curandStateXORWOW)), cudaSuccess);
    TEST_LAUNCH(1, 64, Setup_rand, states, -7, 5);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    curandStateXORWOW read[10];
    ASSERT_EQ(cudaMemcpy(read, states, sizeof(read), cudaMemcpyDeviceToHost), cudaSuccess);
    for (int i = 0; i < 10; ++i)
    {
        curandStateXORWOW expected;
        std::memset(&expected, 0xab, sizeof(expected));
        if (i < 5)
        {
            // The negative seed has to be widened with its sign, which gives 2^64 - 7. Each state
            // uses its own index as the subsequence, so no two slots draw the same numbers.
            curand_init(static_cast<unsigned long long>(-7LL), i, 2, &expected);
        }
        // Comparing the next number drawn checks that both states continue alike, and host calls
        // suffice for that.
        EXPECT_EQ(curand(&read[i]), curand(&expected)) << i;
    }
    cudaFree(states);
}

TEST_F(SetUpKernels, InitNodeKeepsTheCornersInTheirOrderAndDrawsAWholeUnitPointInside)
{
    const float2 corners[][2] = {{{0, 0}, {100, 50}}, {{100, 0}, {0, 50}}, {{100, 50}, {0, 0}}};
    for (const auto& c : corners)
    {
        DeviceSlots slots(1, 21);
        TEST_LAUNCH(1, 1, InitNode, slots.nodes, c[0], c[1], slots.states);
        ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
        // A tree of depth 0 is the root alone, so a single slot is enough.
        const quadNode root = slots.Download(0)[0];
        EXPECT_EQ(root.topLeft.x, c[0].x);
        EXPECT_EQ(root.botRight.x, c[1].x);
        EXPECT_EQ(root.botRight.y, c[1].y);
        EXPECT_EQ(root.pos.x, std::trunc(root.pos.x));
        // The area is 100 by 50 for each pair of corners, so a point one unit inside lies between
        // 1 and 99 in x and between 1 and 49 in y, whichever corner comes first.
        EXPECT_GE(root.pos.x, 1.0f);
        EXPECT_LE(root.pos.x, 99.0f);
        EXPECT_GE(root.pos.y, 1.0f);
        EXPECT_LE(root.pos.y, 49.0f);
    }
}
} // namespace
