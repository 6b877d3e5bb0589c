/*
 * Implements the shared helpers of the sampling tests: scratch folders, file writers and a slot
 * array in device memory. DeviceSlots clears its slots and seeds the random states when it is
 * constructed, Make then fills slots through a one-thread kernel, and Download brings the tree
 * back as a flat array. Parents have to be made before their children.
 */
#include "SamplingFixtures.h"

#include <atomic>
#include <fstream>

#include <lodepng.h>
#include <unistd.h>

#include "SamplingPipeline.h"

ScratchFolder::ScratchFolder()
{
    // The process id keeps parallel test processes apart, and the counter keeps folders within one
    // process apart.
    static std::atomic<int> folders{0};
    path = std::filesystem::temp_directory_path() /
           ("poisson-sampling-" + std::to_string(getpid()) + "-" + std::to_string(folders++));
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder()
{
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteGreyPng(const std::string& path, const std::vector<unsigned char>& pixels, unsigned width, unsigned height)
{
    std::vector<unsigned char> png;
    // A fatal assertion only leaves this function, so after an encoding error no file is written
    // and the caller goes on.
    ASSERT_EQ(lodepng::encode(png, pixels, width, height, LCT_GREY, 8), 0u);
    WriteFile(path, std::string(png.begin(), png.end()));
}

namespace
{
__global__ void MakeNodeOnDevice(quadNode** nodes, int slot, float2 point, float2 topLeft, float2 botRight)
{
    quadNode* node = CreateNode(nodes, point, topLeft, botRight, slot, NodeHeap::Device);
    if (slot > 0 && node != nullptr)
    {
        // Children of slot s occupy 4s + 1 to 4s + 4, so slot 7 becomes child 2 of slot 1. The
        // parent is read without a check and must already exist.
        nodes[(slot - 1) / 4]->children[(slot - 1) % 4] = node;
    }
}
} // namespace

DeviceSlots::DeviceSlots(int slots, int seed) : slotCount(slots)
{
    EXPECT_EQ(cudaMalloc(&nodes, slots * sizeof(quadNode*)), cudaSuccess);
    EXPECT_EQ(cudaMemset(nodes, 0, slots * sizeof(quadNode*)), cudaSuccess);
    EXPECT_EQ(cudaMalloc(&states, slots * sizeof(curandStateXORWOW)), cudaSuccess);
    // With fewer than 64 slots the division gives 0, so at least one block is asked for.
    TEST_LAUNCH(std::max(1, slots / 64), 64, Setup_rand, states, seed, slots);
    EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
}

DeviceSlots::~DeviceSlots()
{
    cudaFree(nodes);
    cudaFree(states);
}

void DeviceSlots::Make(int slot, float2 point, float2 topLeft, float2 botRight)
{
    TEST_LAUNCH(1, 1, MakeNodeOnDevice, nodes, slot, point, topLeft, botRight);
    EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
}

std::vector<quadNode> DeviceSlots::Download(int depth) const
{
    std::vector<quadNode> flat(static_cast<size_t>(slotCount));
    DownloadTree(nodes, flat.data(), depth, slotCount);
    return flat;
}

std::vector<float2> Points(const std::vector<float>& xy, size_t from)
{
    std::vector<float2> points;
    // Comparing i + 1 skips an unpaired last value and also works for an empty vector, where
    // size() - 1 would wrap around.
    for (size_t i = from; i + 1 < xy.size(); i += 2)
    {
        points.push_back(make_float2(xy[i], xy[i + 1]));
    }
    return points;
}
