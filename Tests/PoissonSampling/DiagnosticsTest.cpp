/*
 * Checks the host forms of tree growth and the diagnostic helpers around them: walking, printing
 * and linking trees, copying them to the device and back, PNG files and random draws. Many helpers
 * show their work only in what they print, so the tests capture standard output and compare the
 * text. Reseeding rand lets a test predict draws or show that none was made. Slot s has its
 * children in slots 4s + 1 to 4s + 4, so levels 0, 1 and 2 start at slots 0, 1 and 5.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "SamplingDiagnostics.h"
#include "SamplingFixtures.h"
#include "SamplingPipeline.h"
#include "TreeFixtures.h"

using testing::ElementsAre;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
const float2 kOrigin = make_float2(0, 0);

int ChildCount(const quadNode* node)
{
    int children = 0;
    for (const quadNode* child : node->children)
    {
        children += child != nullptr;
    }
    return children;
}

TEST(MigrateAndThrow, NodeWithoutAPointSaysSoAndThrowsIntoAllFourSectors)
{
    // A root point of (0, 0) counts as no point. Nothing is migrated, so no sector is skipped and
    // each of the four gets a candidate.
    HostTree tree(1, kOrigin, make_float2(100, 100), kOrigin);
    srand(3);
    CaptureStdout();
    MigrateAndThrow(5, 30, tree.Slots(), 0, 5);
    EXPECT_EQ(GetCapturedStdout(), "The given index to migrate does not point to valid point \n"
                                   "sector told to skip is higher than 4 \n");
    EXPECT_EQ(ChildCount(tree.Root()), 4);
}

TEST(MigrateAndThrow, WithoutTriesOnlyMigrates)
{
    HostTree tree(1, kOrigin, make_float2(100, 100), make_float2(80, 20));
    MigrateAndThrow(5, 0, tree.Slots(), 0, 5);
    EXPECT_EQ(ChildCount(tree.Root()), 1);
    // The point (80, 20) is right of the centre (50, 50) but below it in y, which is sector 1 and
    // therefore slot 2.
    ASSERT_NE(tree.nodes[2], nullptr);
    EXPECT_EQ(tree.nodes[2]->pos.x, 80.0f);
}

TEST(MigrateAndThrow, SkipsSectorsTooNarrowForAWholeUnitCandidate)
{
    // The sectors are 1.5 wide, which leaves no whole number at least one unit from both edges.
    // The one child is the migrated point.
    HostTree tree(1, kOrigin, make_float2(3, 3), make_float2(0.5f, 0.5f));
    srand(3);
    const int first = rand();
    srand(3);
    MigrateAndThrow(1, 30, tree.Slots(), 0, 5);
    EXPECT_EQ(ChildCount(tree.Root()), 1);
    // The generator still gives its first number after the seed, so the skipped sectors used no
    // draws.
    EXPECT_EQ(rand(), first);
}

// The host forms grow a tree level by level as the kernels do: its deepest level is a Poisson-disk set.
TEST(MigrateAndThrow, GrowsATreeWhoseDeepestPointsKeepTheMinimumDistance)
{
    const int depth = 4;
    // Here the top left corner has the larger y, the reverse of the other trees in these tests.
    HostTree tree(depth, make_float2(0, 200), make_float2(200, 0), make_float2(100, 100));
    srand(17);
    for (int level = 0; level < depth; ++level)
    {
        // A level fills the slots from the total of the level above up to its own total: level 2
        // runs from 5 to 20. Levels go from the top down because a node must exist before its
        // children can be thrown.
        for (int slot = TotalNodeCount(level - 1); slot < TotalNodeCount(level); ++slot)
        {
            if (tree.nodes[slot] != nullptr)
            {
                // The slot limit includes the level being filled: for the root it is 5, the root
                // and its four children.
                MigrateAndThrow(10, 30, tree.Slots(), slot, TotalNodeCount(level + 1));
            }
        }
    }
    std::vector<float2> points;
    for (int slot = TotalNodeCount(depth - 1); slot < TotalNodeCount(depth); ++slot)
    {
        if (tree.nodes[slot] != nullptr)
        {
            points.push_back(tree.nodes[slot]->pos);
        }
    }
    // Keeps the distance check from passing on an almost empty set; level 4 has room for 4^4 = 256
    // points.
    EXPECT_GT(points.size(), 60u);
    for (size_t i = 0; i < points.size(); ++i)
    {
        for (size_t j = i + 1; j < points.size(); ++j)
        {
            EXPECT_GT(PointDistance(points[i], points[j]), 10.0f);
        }
    }
}

TEST(FlatMigrateAndThrow, FillsRecordsOfTheFlatArray)
{
    // 21 records hold three full levels: 1 + 4 + 16.
    std::vector<quadNode> flat(21);
    flat[0] = quadNode(make_float2(80, 20), kOrigin, make_float2(100, 100));
    quadNode* base = flat.data();
    srand(5);
    CaptureStdout();
    MigrateAndThrow(5, 30, &base, 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    // Children are not allocated here: the links point to records of the same array.
    EXPECT_THAT(flat[0].children, ElementsAre(&flat[1], &flat[2], &flat[3], &flat[4]));
    EXPECT_EQ(flat[2].pos.x, 80.0f);
}

TEST(DistTest, VisitsEveryNodeUntilOneIsCloserThanR)
{
    HostTree tree(1, kOrigin, make_float2(10, 10), make_float2(5, 5));
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(1, 1), 0, 5));
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(9, 9), 0, 5));
    const float2 p = make_float2(5, 7.5f);
    CaptureStdout();
    // The root's point (5, 5) is 2.5 from p. That is closer than 3, so the walk stops at the first
    // node with 0. With a radius of 2 it goes on to nodes 1 and 4, about 7.6 and 4.3 away, and
    // returns 1.
    EXPECT_EQ(distTest(tree.Slots(), p, 3), 0);
    EXPECT_EQ(GetCapturedStdout(), "\n ______Testing distance\ntesting node within 0 node\n");
    CaptureStdout();
    EXPECT_EQ(distTest(tree.Slots(), p, 2), 1);
    EXPECT_EQ(GetCapturedStdout(), "\n ______Testing distance\ntesting node within 0 node\n"
                                   "testing node within 1 node\ntesting node within 4 node\n");
    std::vector<quadNode*> empty(5, nullptr);
    CaptureStdout();
    // A tree without nodes has nothing too close, so the answer is 1, although the line for node 0
    // is still printed.
    EXPECT_EQ(distTest(empty.data(), p, 2), 1);
    EXPECT_EQ(GetCapturedStdout(), "\n ______Testing distance\ntesting node within 0 node\n");
}

TEST(GatherLeafPoints, AppendsLeavesChildrenInTheOrderTwoThreeZeroOne)
{
    HostTree single(0, kOrigin, make_float2(10, 10), make_float2(3, 4));
    std::vector<float> xy;
    CaptureStdout();
    GatherLeafPoints(single.Root(), &xy);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_THAT(xy, ElementsAre(3, 4));

    HostTree tree(1, kOrigin, make_float2(10, 10), make_float2(9, 1));
    // With a child the root is no longer a leaf, so its own point (9, 1) is missing from the
    // result below.
    ASSERT_TRUE(InsertQuad(tree.Slots(), make_float2(8, 2), 0, 5));
    xy.clear();
    CaptureStdout();
    GatherLeafPoints(tree.Root(), &xy);
    EXPECT_EQ(GetCapturedStdout(), "root val is 8.000000 2.000000");
    EXPECT_THAT(xy, ElementsAre(8, 2));

    for (const float2 p : {make_float2(1, 1), make_float2(2, 8), make_float2(8, 8)})
    {
        ASSERT_TRUE(InsertQuad(tree.Slots(), p, 0, 5));
    }
    xy.clear();
    CaptureStdout();
    GatherLeafPoints(tree.Root(), &xy);
    GetCapturedStdout();
    // The points lie in sectors 2, 3, 0 and 1 in this order, not in the order they were inserted.
    EXPECT_THAT(xy, ElementsAre(2, 8, 8, 8, 1, 1, 8, 2));
}

TEST(LinkFlatArray, LinksRecordsBelowTheLimitToTheirFourChildren)
{
    std::vector<quadNode> flat(21);
    // A stale link above the limit of 5, to show that records from the limit on lose their links
    // and become leaves.
    flat[7].children[2] = &flat[0];
    quadNode* base = flat.data();
    LinkFlatArray(&base, 5, 0);
    EXPECT_THAT(flat[0].children, ElementsAre(&flat[1], &flat[2], &flat[3], &flat[4]));
    // Record 4 is the last below the limit; its children start at 4 * 4 + 1 = 17.
    EXPECT_THAT(flat[4].children, ElementsAre(&flat[17], &flat[18], &flat[19], &flat[20]));
    EXPECT_TRUE(IsLeaf(&flat[7]));
}

class TreeUpload : public DeviceTest
{
};

TEST_F(TreeUpload, GivesTheDeviceTheHostTreeBackThroughTheDownload)
{
    HostTree tree(2, kOrigin, make_float2(64, 64), make_float2(40, 24));
    std::mt19937 random(3);
    // Only level 1 is grown, so the slots of level 2 stay null and the upload has to cope with
    // gaps.
    GrowRandomLevels(tree, 1, random);
    quadNode** deviceNodes = nullptr;
    ASSERT_EQ(cudaMalloc(&deviceNodes, 21 * sizeof(quadNode*)), cudaSuccess);
    EXPECT_EQ(UploadTree(deviceNodes, tree.Slots(), 2, 21), 0);
    std::vector<quadNode> flat(21);
    DownloadTree(deviceNodes, flat.data(), 2, 21);
    for (int slot = 0; slot < 21; ++slot)
    {
        const quadNode* host = tree.nodes[slot];
        // A slot without a host node has to come back as a record of zeros.
        EXPECT_EQ(flat[slot].pos.x, host != nullptr ? host->pos.x : 0.0f) << slot;
        EXPECT_EQ(flat[slot].pos.y, host != nullptr ? host->pos.y : 0.0f) << slot;
        EXPECT_EQ(flat[slot].botRight.x, host != nullptr ? host->botRight.x : 0.0f) << slot;
    }
    std::vector<float> xy;
    CollectLeafPoints(flat.data(), &xy, 1);
    // Four leaves on level 1, each with an x and a y.
    EXPECT_EQ(xy.size(), 8u);
    ASSERT_EQ(cudaFree(deviceNodes), cudaSuccess);
}

class DebugKernels : public DeviceTest
{
};

TEST_F(DebugKernels, PrintWhatTheyAreGiven)
{
    std::vector<unsigned char> pixels = {7, 8, 9};
    unsigned char* image = nullptr;
    ASSERT_EQ(cudaMalloc(&image, pixels.size()), cudaSuccess);
    ASSERT_EQ(cudaMemcpy(image, pixels.data(), pixels.size(), cudaMemcpyHostToDevice), cudaSuccess);
    DeviceSlots slots(21, 9);
    slots.Make(0, make_float2(6, 2), kOrigin, make_float2(8, 8));
    slots.Make(1, make_float2(1, 3), kOrigin, make_float2(4, 4));
    slots.Make(3, make_float2(2, 7), make_float2(0, 4), make_float2(4, 8));
    // Slot 16 is the last child of slot 3, whose children start at 4 * 3 + 1 = 13.
    slots.Make(16, make_float2(3, 7.5f), make_float2(2, 6), make_float2(4, 8));
    curandStateXORWOW expected[2];
    // Copied before the launch because drawing advances the states. The host then draws from the
    // copies to predict what the two threads print.
    ASSERT_EQ(cudaMemcpy(expected, slots.states, sizeof(expected), cudaMemcpyDeviceToHost), cudaSuccess);
    CaptureStdout();
    TEST_LAUNCH(1, 1, TestWrite, image, 3, 1);
    TEST_LAUNCH(1, 1, TestIntWrite, image, 2);
    TEST_LAUNCH(1, 2, testCRand, slots.states);
    TEST_LAUNCH(1, 1, TestOfRootIntegrity, slots.nodes, 21);
    // The kernels' messages come out here, in the order of the launches.
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(),
              "Values at 0 0 is 7 \nValues at 1 0 is 8 \nValues at 2 0 is 9 \n"
              "Value is 7Value is 8"
              "The thread 0 produces rand " +
                  std::to_string(static_cast<int>(curand(&expected[0]))) +
                  "\n"
                  "The thread 1 produces rand " +
                  std::to_string(static_cast<int>(curand(&expected[1]))) +
                  "\n"
                  "node on index 0 has value 6.000000 2.000000\nnode on index 1 has value 1.000000 3.000000\n"
                  "node on index 3 has value 2.000000 7.000000\nnode on index 16 has value 3.000000 7.500000\n"
                  "botRight son value is 3.000000 7.500000 \ntopLeft son value is 1.000000 3.000000 \n");
    std::vector<quadNode> flat = slots.Download(2);
    quadNode* deviceFlat = nullptr;
    ASSERT_EQ(cudaMalloc(&deviceFlat, 2 * sizeof(quadNode)), cudaSuccess);
    ASSERT_EQ(cudaMemcpy(deviceFlat, flat.data(), 2 * sizeof(quadNode), cudaMemcpyHostToDevice), cudaSuccess);
    CaptureStdout();
    // This overload takes an array of records instead of an array of node pointers, which is why
    // the downloaded nodes are first copied to the device in that form.
    TEST_LAUNCH(1, 1, TestOfRootIntegrity, deviceFlat, 2, kOrigin, kOrigin, kOrigin);
    ASSERT_EQ(cudaDeviceSynchronize(), cudaSuccess);
    EXPECT_EQ(GetCapturedStdout(),
              "node on index 0 has value 6.000000 2.000000\nnode on index 1 has value 1.000000 3.000000\n");
    cudaFree(deviceFlat);
    cudaFree(image);
}

class PngFiles : public testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so each starts with its own folder.
    ScratchFolder folder;
};

TEST_F(PngFiles, LoadGreyImageDecodesAPngAndSaysWhyItCannot)
{
    WriteGreyPng(folder.File("grey.png"), {1, 2, 3, 4, 5, 6}, 3, 2);
    std::vector<unsigned char> pixels;
    unsigned width = 0;
    unsigned height = 0;
    EXPECT_EQ(LoadGreyImage(&pixels, folder.File("grey.png"), &width, &height), 1);
    EXPECT_THAT(pixels, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    WriteFile(folder.File("text.png"), "not a png at all");
    CaptureStdout();
    EXPECT_EQ(LoadGreyImage(&pixels, folder.File("text.png"), &width, &height), 0);
    // The number depends on the decoder, so only the form of the message is checked.
    EXPECT_THAT(GetCapturedStdout(), testing::MatchesRegex("error is [0-9]+"));
}

// Reads in binary mode, so bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which then fails the comparison with the expected text.
std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(PngFiles, SaveNumberedPngTakesTheFirstFreeNumber)
{
    WriteFile(folder.File("out_0.png"), "zero");
    WriteFile(folder.File("out_1.png"), "one");
    const unsigned char bytes[] = {'p', 'n', 'g'};
    // Numbers 0 and 1 are taken, so the bytes go to out_2.png and the existing files stay as they
    // are.
    EXPECT_EQ(SaveNumberedPng(bytes, sizeof(bytes), folder.File("out").c_str()), 0u);
    EXPECT_EQ(Contents(folder.File("out_2.png")), "png");
    EXPECT_EQ(Contents(folder.File("out_1.png")), "one");
    // The missing folder makes the write fail, and the error code is returned where success gives
    // 0.
    EXPECT_EQ(SaveNumberedPng(bytes, sizeof(bytes), folder.File("no-such-folder/out").c_str()), 79u);
}

// A width of 10 leaves the whole numbers 1 to 9, hence first % 9 + 1, and a height of 20 leaves 1
// to 19. The corners may come in either order, as the larger x is given first here. The x draw
// must come before the y draw, or the two predictions would be swapped.
TEST(RandomPointInRect, DrawsWholeUnitsOneUnitInsideXThenY)
{
    srand(9);
    const int first = rand();
    const int second = rand();
    srand(9);
    const float2 p = RandomPointInRect(make_float2(10, 0), make_float2(0, 20));
    EXPECT_EQ(p.x, static_cast<float>(first % 9 + 1));
    EXPECT_EQ(p.y, static_cast<float>(second % 19 + 1));
}

// A width of 1.5 has no whole number one unit inside both edges. The result is then (0, 0), the
// value that a node without a point carries, and y is not drawn either although its side has room.
TEST(RandomPointInRect, RectangleWithoutRoomGivesNoPointAndDrawsNothing)
{
    srand(9);
    const int first = rand();
    srand(9);
    const float2 p = RandomPointInRect(make_float2(0, 0), make_float2(1.5f, 20));
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(rand(), first);
}

TEST(RandomIntInRange, CoversTheRangeWithBothEnds)
{
    srand(4);
    std::set<int> seen;
    // With 400 draws over four values, missing one is practically impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int draw = 0; draw < 400; ++draw)
    {
        seen.insert(RandomIntInRange(2.0f, 5.0f));
    }
    EXPECT_THAT(seen, ElementsAre(2, 3, 4, 5));
    // A reversed range gives its first bound.
    EXPECT_EQ(RandomIntInRange(3.0f, 1.0f), 3);
}

TEST(CellsPerSide, IsTwoToTheLevel)
{
    EXPECT_EQ(CellsPerSide(0), 1);
    EXPECT_EQ(CellsPerSide(3), 8);
    EXPECT_EQ(CellsPerSide(11), 2048);
    // A negative level has no cells, so the result is 0 rather than a fraction.
    EXPECT_EQ(CellsPerSide(-1), 0);
}
} // namespace
