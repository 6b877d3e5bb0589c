#pragma once

// Device trees, PNG files and scratch folders for the tests of the sampling pipeline.

#include <filesystem>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "QuadTree.h"
#include "SamplingKernels.h"

/** A folder of its own under the system's temporary folder, removed with everything in it. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

/** Writes pixels (8-bit grey, row by row) as a PNG file. */
void WriteGreyPng(const std::string& path, const std::vector<unsigned char>& pixels, unsigned width, unsigned height);
void WriteFile(const std::string& path, const std::string& bytes);

/** A device slot array of slotCount cleared slots with one initialised random state per slot. */
struct DeviceSlots
{
    quadNode** nodes = nullptr;
    curandStateXORWOW* states = nullptr;
    int slotCount = 0;

    explicit DeviceSlots(int slots, int seed = 5);
    ~DeviceSlots();
    DeviceSlots(const DeviceSlots&) = delete;
    DeviceSlots& operator=(const DeviceSlots&) = delete;

    /** Makes the node in slot on the device heap, linked from its parent when it is not the root. */
    void Make(int slot, float2 point, float2 topLeft, float2 botRight);
    /** The tree of the given depth as a flat array, through the library's download. */
    std::vector<quadNode> Download(int depth) const;
};

/** x, y pairs from a sampling call's output. */
std::vector<float2> Points(const std::vector<float>& xy, size_t from = 0);
