/*
 * Tests the runtime's device memory calls: allocating, copying, setting and freeing, the capacity
 * limit, the byte counters and injected failures. The tests build on DeviceTest, whose reset and
 * default capacity before and after each one let a test leave allocations behind or shrink the
 * device. Failures show in the returned code and again in cudaGetLastError, which gives the last
 * one once and then success.
 */
#include "DeviceFixture.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

using namespace fenwold::cuda;

namespace
{
class DeviceMemory : public DeviceTest
{
};

TEST_F(DeviceMemory, CopiesRoundTripThroughAnAllocation)
{
    std::vector<int> host(1000);
    // The values run from 7 to 1006, none of them zero, so the elements cleared below stand out.
    std::iota(host.begin(), host.end(), 7);
    int* onDevice = nullptr;
    ASSERT_EQ(cudaMalloc(&onDevice, host.size() * sizeof(int)), cudaSuccess);
    // Allocations are expected to start at a multiple of 256 bytes.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(onDevice) % 256, 0u);
    ASSERT_EQ(cudaMemcpy(onDevice, host.data(), host.size() * sizeof(int), cudaMemcpyHostToDevice), cudaSuccess);
    // Clears elements 10 to 14 only. The pointer lies inside the allocation, which is allowed, and
    // the size is in bytes.
    ASSERT_EQ(cudaMemset(onDevice + 10, 0, 5 * sizeof(int)), cudaSuccess);

    // -1 is not among the host values, so an element that the copy misses would show.
    std::vector<int> back(host.size(), -1);
    ASSERT_EQ(cudaMemcpy(back.data(), onDevice, back.size() * sizeof(int), cudaMemcpyDeviceToHost), cudaSuccess);
    std::fill(host.begin() + 10, host.begin() + 15, 0);
    EXPECT_EQ(back, host);
    EXPECT_EQ(cudaFree(onDevice), cudaSuccess);
}

TEST_F(DeviceMemory, RejectsBadPointersAndSizesWithoutTouchingMemory)
{
    // Twice the size of the device allocation, so the 33-byte copy below stays inside the host
    // array and breaks only the device's limit.
    std::array<char, 64> host{};
    char* onDevice = nullptr;
    ASSERT_EQ(cudaMalloc(&onDevice, 32), cudaSuccess);
    char* const past = onDevice + 32;

    struct Case
    {
        const char* what;
        cudaError_t result;
        cudaError_t expected;
    };
    // The calls run here, in the order written, while the array is filled; the loop below only
    // compares their results. The sizes pass the 32-byte allocation by exactly one byte: 33 from
    // its start, 8 + 25, 16 + 17 and 1 + 32 all reach 33. The two successes at the end must stay
    // last for the error query after the loop.
    const Case cases[] = {
        {"copy past the end", cudaMemcpy(onDevice, host.data(), 33, cudaMemcpyHostToDevice), cudaErrorInvalidValue},
        {"copy from an offset past the end", cudaMemcpy(host.data(), onDevice + 8, 25, cudaMemcpyDeviceToHost),
         cudaErrorInvalidValue},
        {"copy to host memory as device", cudaMemcpy(host.data(), host.data() + 32, 8, cudaMemcpyHostToDevice),
         cudaErrorInvalidValue},
        {"copy from one past the end", cudaMemcpy(host.data(), past, 1, cudaMemcpyDeviceToHost), cudaErrorInvalidValue},
        {"copy from null", cudaMemcpy(onDevice, nullptr, 8, cudaMemcpyHostToDevice), cudaErrorInvalidValue},
        {"copy with a bad direction", cudaMemcpy(onDevice, host.data(), 8, static_cast<cudaMemcpyKind>(9)),
         cudaErrorInvalidMemcpyDirection},
        {"inferred copy past the end", cudaMemcpy(onDevice + 16, host.data(), 17, cudaMemcpyDefault),
         cudaErrorInvalidValue},
        {"set past the end", cudaMemset(onDevice + 1, 0, 32), cudaErrorInvalidValue},
        {"set host memory", cudaMemset(host.data(), 0, 8), cudaErrorInvalidValue},
        {"free inside an allocation", cudaFree(onDevice + 1), cudaErrorInvalidValue},
        {"free host memory", cudaFree(host.data()), cudaErrorInvalidValue},
        {"allocate into null", cudaMalloc(static_cast<void**>(nullptr), 8), cudaErrorInvalidValue},
        {"copy of nothing", cudaMemcpy(nullptr, nullptr, 0, cudaMemcpyDeviceToHost), cudaSuccess},
        {"free of null", cudaFree(nullptr), cudaSuccess},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
    // The last two cases succeeded, so this shows that a success does not clear an earlier
    // failure. The query itself does, which the next line checks.
    EXPECT_EQ(cudaGetLastError(), cudaErrorInvalidValue) << "the last failure stays for the error query";
    EXPECT_EQ(cudaGetLastError(), cudaSuccess);
    EXPECT_EQ(cudaFree(onDevice), cudaSuccess);
    EXPECT_EQ(cudaFree(onDevice), cudaErrorInvalidValue) << "double free";
}

TEST_F(DeviceMemory, RefusesTheAllocationThatPassesTheCapacity)
{
    setDeviceCapacity(1000);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(cudaMalloc(&first, 600), cudaSuccess);
    // 600 + 401 is one byte over the capacity of 1000, while the 400 below fills it exactly. The
    // limit thus counts the bytes asked for, without rounding up to the alignment.
    EXPECT_EQ(cudaMalloc(&second, 401), cudaErrorMemoryAllocation);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(cudaGetLastError(), cudaErrorMemoryAllocation);
    EXPECT_EQ(cudaMalloc(&second, 400), cudaSuccess) << "exactly the capacity fits";
    EXPECT_EQ(cudaFree(first), cudaSuccess);
    // Freeing the first leaves 400 in use, so 600 fits again.
    EXPECT_EQ(cudaMalloc(&first, 600), cudaSuccess) << "freed memory is available again";
}

TEST_F(DeviceMemory, CountsLiveAndPeakBytesAndResetReleasesEverything)
{
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(cudaMalloc(&a, 1000), cudaSuccess);
    ASSERT_EQ(cudaMalloc(&b, 24), cudaSuccess);
    ASSERT_EQ(cudaFree(a), cudaSuccess);
    DeviceMemoryCounters counters = deviceMemoryCounters();
    EXPECT_EQ(counters.liveAllocations, 1u);
    EXPECT_EQ(counters.liveBytes, 24u);
    // Both allocations were live together, 1000 + 24, before the first was freed; the peak keeps
    // that sum while the live count falls to 24.
    EXPECT_EQ(counters.peakBytes, 1024u);

    resetPeakDeviceBytes();
    // The peak restarts from the bytes still live, not from zero.
    EXPECT_EQ(deviceMemoryCounters().peakBytes, 24u);
    ASSERT_EQ(cudaDeviceReset(), cudaSuccess);
    counters = deviceMemoryCounters();
    EXPECT_EQ(counters.liveAllocations, 0u);
    EXPECT_EQ(counters.liveBytes, 0u);
    // A pointer from before the reset is no longer known to the runtime, so freeing it fails like
    // a double free.
    EXPECT_EQ(cudaFree(b), cudaErrorInvalidValue) << "the reset freed it";
}

TEST_F(DeviceMemory, AnInjectedFailureHitsTheNthCallOnly)
{
    // Counted from this call on: the second allocation fails, and the third works again because
    // the failure strikes once.
    failCall(RuntimeApi::Malloc, 2, cudaErrorMemoryAllocation);
    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
    EXPECT_EQ(cudaMalloc(&first, 8), cudaSuccess);
    EXPECT_EQ(cudaMalloc(&second, 8), cudaErrorMemoryAllocation);
    EXPECT_EQ(cudaMalloc(&third, 8), cudaSuccess);
    // The first and third allocations are the two that are live.
    EXPECT_EQ(deviceMemoryCounters().liveAllocations, 2u) << "the failed call allocated nothing";

    failCall(RuntimeApi::DeviceSynchronize, 1, cudaErrorLaunchTimeout);
    EXPECT_EQ(cudaDeviceSynchronize(), cudaErrorLaunchTimeout);
    EXPECT_EQ(cudaGetLastError(), cudaErrorLaunchTimeout);
    // The injected failure is used up, so the same call now succeeds.
    EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
}

TEST_F(DeviceMemory, SelectsOnlyDeviceZero)
{
    // The runtime offers a single device, so index 1 is already out of range.
    EXPECT_EQ(cudaSetDevice(0), cudaSuccess);
    EXPECT_EQ(cudaSetDevice(1), cudaErrorInvalidDevice);
}
} // namespace
