#pragma once

// The entry points that the plug-in calls.

namespace
{
// Replaces the caller's buffer with a malloc'd copy of the pixels; on failure nothing of the caller's changes.
bool HandOverPixels(const std::vector<unsigned char>& pixels, unsigned width, unsigned height,
                    unsigned char** imageData, unsigned* callerWidth, unsigned* callerHeight)
{
    unsigned char* copy = static_cast<unsigned char*>(malloc(pixels.size()));
    if (copy == nullptr)
    {
        fprintf(stderr, "Poisson sampling failed: no host memory for the %zu-byte copy of the image\n", pixels.size());
        return false;
    }
    std::memcpy(copy, pixels.data(), pixels.size());
    free(*imageData);
    *imageData = copy;
    *callerWidth = width;
    *callerHeight = height;
    return true;
}

// Shows only pixels that the image has.
void PrintImageDiagnostics(const unsigned char* image, unsigned width, unsigned height)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    printf("width is %f and height is %f\n", static_cast<double>(width), static_cast<double>(height));
    if (pixels > 50)
    {
        printf("random value is %i and %i\n", image[5], image[50]);
    }
    else if (pixels > 5)
    {
        printf("random value is %i\n", image[5]);
    }
    printf("last random value is %i", image[pixels - 1]);
}

unsigned char* CopyImageToDevice(const unsigned char* image, size_t pixels)
{
    unsigned char* deviceImage = nullptr;
    DeviceAllocate(&deviceImage, pixels, __FILE__, __LINE__);
    CUDA_CHECK(cudaMemcpy(deviceImage, image, pixels, cudaMemcpyHostToDevice));
    return deviceImage;
}
} // namespace

int SamplePoissonDisk(std::vector<float>* outXY, int minDistance, int tries, const float4& area)
{
    DeviceTree tree = PlanTree(area, minDistance);
    if (tree.nodeCount == 0)
    {
        return RefuseSampling(minDistance, area);
    }
    SelectDevice();
    SetUpTree(&tree);
    GrowLevels(UniformLaunches{minDistance, tries}, tree);
    return FinishSampling(tree, outXY);
}

int SamplePoissonDiskFromImage(std::vector<float>* outXY, unsigned char** imageData, unsigned* width, unsigned* height,
                               std::string pngPath, int tries, const float4& area, int minDistance, int maxDistance,
                               partitionAttributes partition)
{
    DeviceTree tree = PlanTree(area, minDistance);
    if (tree.nodeCount == 0)
    {
        return RefuseSampling(minDistance, area);
    }
    std::vector<unsigned char> pixels;
    unsigned decodedWidth = 0;
    unsigned decodedHeight = 0;
    const unsigned error = lodepng::decode(pixels, decodedWidth, decodedHeight, pngPath, LCT_GREY, 8);
    if (error != 0)
    {
        printf("error is %u", error);
        return kSamplingPngFailed;
    }
    if (!HandOverPixels(pixels, decodedWidth, decodedHeight, imageData, width, height))
    {
        return kSamplingOutOfHostMemory;
    }
    PrintImageDiagnostics(*imageData, *width, *height);
    ResetDeviceLeftByFailedCall();
    tree.image = CopyImageToDevice(*imageData, pixels.size());
    CUDA_CHECK(cudaSetDevice(0));
    LAUNCH(1, 1, TestWrite, tree.image, static_cast<int>(std::min<size_t>(5, pixels.size())), 1);
    CUDA_CHECK(cudaDeviceSynchronize());
    printf("numOfTotalCubes is %i\n", tree.nodeCount);
    SetUpTree(&tree);
    GrowLevels(ImageLaunches{width, height, tries, area, minDistance, maxDistance, partition}, tree);
    return FinishSampling(tree, outXY);
}
