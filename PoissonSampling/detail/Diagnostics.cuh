#pragma once

// Host operations that no sampling call uses: the host forms of the sampling step, the tree upload, checks and
// traversals, PNG helpers and small numeric functions.

namespace
{
const char* const kNoPointToMigrate = "The given index to migrate does not point to valid point \n";
constexpr int kDistTestStackLimit = 2047;
constexpr int kDistTestStackRoom = kDistTestStackLimit + 4;
constexpr int kUploadBlockSize = 32;
constexpr unsigned kFileNotWritable = 79;
} // namespace

void MigrateAndThrow(int r, int tries, quadNode** nodes, int slot, int slots)
{
    FullSearch search;
    MigrateAndThrowNode(SlotTree{nodes, slots, NodeHeap::Host}, search, slot, tries, RandCandidates{},
                        UniformDistance{r}, kNoPointToMigrate);
}

void MigrateAndThrow(int r, int tries, quadNode** flat, int index)
{
    FullSearch search;
    MigrateAndThrowNode(FlatTree{*flat}, search, index, tries, RandCandidates{}, UniformDistance{r}, kNoPointToMigrate);
}

int UploadTree(quadNode** deviceNodes, quadNode** hostNodes, int depth, int count)
{
    const size_t bytes = static_cast<size_t>(count) * sizeof(quadNode);
    quadNode* deviceFlat = nullptr;
    DeviceAllocate(&deviceFlat, bytes, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemset(deviceFlat, 0, bytes));
    const int slots = TotalNodeCount(depth);
    CUDA_CHECK(
        cudaMemcpy(deviceNodes, hostNodes, static_cast<size_t>(slots) * sizeof(quadNode*), cudaMemcpyHostToDevice));
    if (hostNodes[0] != nullptr)
    {
        CUDA_CHECK(cudaMemcpy(deviceFlat, hostNodes[0], sizeof(quadNode), cudaMemcpyHostToDevice));
        CUDA_CHECK(static_cast<cudaError_t>(CopySubtreeToDevice(hostNodes, &deviceFlat, 0)));
    }
    // Every slot of the tree that has a record points at it, so that none keeps the host address copied above; the
    // slot array has only the tree's slots.
    const int linked = std::min(slots, count);
    LAUNCH(std::min(kMaxSamplingBlocks, (linked + kUploadBlockSize - 1) / kUploadBlockSize), kUploadBlockSize,
           SetpointerToData, deviceNodes, deviceFlat, linked);
    return 0;
}

int CopySubtreeToDevice(quadNode** hostNodes, quadNode** deviceFlat, int slot)
{
    const quadNode* node = hostNodes[slot];
    bool hasChild[4] = {false, false, false, false};
    for (int sector = 0; sector < 4; ++sector)
    {
        const quadNode* child = node->children[sector];
        if (child == nullptr)
        {
            continue;
        }
        hasChild[sector] = true;
        const int childSlot = 4 * slot + sector + 1;
        CUDA_CHECK(cudaMemcpy(&(*deviceFlat)[childSlot], child, sizeof(quadNode), cudaMemcpyHostToDevice));
        CUDA_CHECK(static_cast<cudaError_t>(CopySubtreeToDevice(hostNodes, deviceFlat, childSlot)));
    }
    LAUNCH(1, 1, SetArrayPartChildren, *deviceFlat, slot, hasChild[0], hasChild[1], hasChild[2], hasChild[3]);
    return 0;
}

void LinkFlatArray(quadNode** flat, int limit, int slot)
{
    quadNode* record = &(*flat)[slot];
    for (int sector = 0; sector < 4; ++sector)
    {
        record->children[sector] = slot < limit ? &(*flat)[4 * slot + sector + 1] : nullptr;
    }
    if (slot >= limit)
    {
        return;
    }
    for (int sector = 0; sector < 4; ++sector)
    {
        LinkFlatArray(flat, limit, 4 * slot + sector + 1);
    }
}

int distTest(quadNode** nodes, float2 p, int r)
{
    printf("\n ______Testing distance\n");
    int stack[kDistTestStackRoom];
    int top = 0;
    stack[top++] = 0;
    while (top > 0)
    {
        const int slot = stack[top - 1];
        printf("testing node within %i node\n", slot);
        --top;
        if (top > kDistTestStackLimit)
        {
            printf("stack overflow within distTest\n");
            return 0;
        }
        const quadNode* node = nodes[slot];
        if (node == nullptr)
        {
            continue;
        }
        if (PointDistance(node->pos, p) < static_cast<float>(r))
        {
            return 0;
        }
        for (int sector = 3; sector >= 0; --sector)
        {
            if (node->children[sector] != nullptr)
            {
                stack[top++] = 4 * slot + sector + 1;
            }
        }
    }
    return 1;
}

void GatherLeafPoints(const quadNode* node, std::vector<float>* out)
{
    if (node == nullptr)
    {
        return;
    }
    if (IsLeaf(node))
    {
        out->push_back(node->pos.x);
        out->push_back(node->pos.y);
        return;
    }
    for (const int sector : {2, 3, 0, 1})
    {
        const quadNode* child = node->children[sector];
        if (child != nullptr)
        {
            printf("root val is %f %f", child->pos.x, child->pos.y);
            GatherLeafPoints(child, out);
        }
    }
}

int LoadGreyImage(std::vector<unsigned char>* out, std::string path, unsigned* width, unsigned* height)
{
    const unsigned error = lodepng::decode(*out, *width, *height, path, LCT_GREY, 8);
    if (error != 0)
    {
        printf("error is %u", error);
        return 0;
    }
    return 1;
}

// A short write or a failed close is as much a failure to write the file as a failed open.
unsigned SaveNumberedPng(const unsigned char* buffer, size_t size, const char* name)
{
    for (unsigned long long number = 0;; ++number)
    {
        const std::filesystem::path candidate(std::string(name) + "_" + std::to_string(number) + ".png");
        std::error_code ignored;
        const std::filesystem::file_type type = std::filesystem::status(candidate, ignored).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none)
        {
            continue;
        }
        FILE* file = fopen(candidate.c_str(), "wb");
        if (file == nullptr)
        {
            return kFileNotWritable;
        }
        const bool written = fwrite(buffer, 1, size, file) == size;
        return fclose(file) == 0 && written ? 0 : kFileNotWritable;
    }
}

int RandomIntInRange(float lo, float hi)
{
    const int range = TruncateToInt(hi - lo + 1.0f);
    if (range < 1)
    {
        return TruncateToInt(lo);
    }
    return TruncateToInt(static_cast<float>(rand() % range) + lo);
}

int CellsPerSide(int level)
{
    return level < 0 ? 0 : static_cast<int>(powf(2.0f, static_cast<float>(level)));
}
