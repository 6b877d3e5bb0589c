/*
 * Tests GlobalMemoryStatusEx and GlobalMemoryStatus against the figures in /proc/meminfo, and the
 * way a caller falls back from the first to the second. Hooks make the lookup or the query fail,
 * or fix the physical figures, and the fixture clears them after each test. QueryLikeThePlugin
 * reduces both routes to one Query, so the tests can compare them directly.
 */
#include <windows.h>

#include "WindowsTestHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

static_assert(sizeof(MEMORYSTATUSEX) == 64);
static_assert(sizeof(MEMORYSTATUS) == 56);

namespace
{

namespace hooks = fenwold::windows::testing;

// Keys are field names without their colon, and values are scaled from kibibytes: "MemTotal: 1000
// kB" becomes MemTotal with 1024000. If the file cannot be opened the map is empty, and the
// callers' at() throws, which fails the test.
std::map<std::string, std::uint64_t> ProcMeminfoBytes()
{
    std::map<std::string, std::uint64_t> fields;
    std::ifstream file("/proc/meminfo");
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream parts(line);
        std::string name;
        std::uint64_t kibibytes = 0;
        parts >> name >> kibibytes;
        name.pop_back();
        fields[name] = kibibytes * 1024;
    }
    return fields;
}

/** The plug-in's way: look GlobalMemoryStatusEx up in kernel32, else fall back to GlobalMemoryStatus. */
struct Query
{
    // Tells which route was taken, since the figures alone would not.
    bool usedEx = false;
    BOOL succeeded = FALSE;
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
};

Query QueryLikeThePlugin()
{
    typedef BOOL(WINAPI * MemoryStatusExFn)(LPMEMORYSTATUSEX);
    Query query;
    HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
    auto memoryStatusEx = reinterpret_cast<MemoryStatusExFn>(GetProcAddress(kernel32, "GlobalMemoryStatusEx"));
    if (memoryStatusEx != nullptr)
    {
        MEMORYSTATUSEX status{};
        // The length must be set before the call, because the query refuses any other value. The
        // literal matches the size asserted at the top.
        status.dwLength = 64;
        query.usedEx = true;
        query.succeeded = memoryStatusEx(&status);
        query.totalPhys = status.ullTotalPhys;
        query.availPhys = status.ullAvailPhys;
        return query;
    }
    MEMORYSTATUS status{};
    status.dwLength = 56;
    GlobalMemoryStatus(&status);
    // GlobalMemoryStatus returns nothing, so this route has no failure to report.
    query.succeeded = TRUE;
    query.totalPhys = status.dwTotalPhys;
    query.availPhys = status.dwAvailPhys;
    return query;
}

class MemoryStatus : public ::testing::Test
{
protected:
    // Hook settings outlive the test that made them. Resetting here also covers a test that stops
    // early at a failed ASSERT.
    void TearDown() override { hooks::ResetWindowsHooks(); }
};

TEST_F(MemoryStatus, ReportsLinuxsOwnFiguresWithAvailableNotMerelyFree)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    ASSERT_EQ(GlobalMemoryStatusEx(&status), TRUE);
    const auto meminfo = ProcMeminfoBytes();

    EXPECT_EQ(status.ullTotalPhys, meminfo.at("MemTotal"));
    // Available memory moves between the two readings, so it is compared within 5% of the total,
    // about 0.8 GiB on a 16 GiB machine. The totals are compared exactly.
    const double slack = 0.05 * static_cast<double>(meminfo.at("MemTotal"));
    EXPECT_NEAR(static_cast<double>(status.ullAvailPhys), static_cast<double>(meminfo.at("MemAvailable")), slack);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
    EXPECT_EQ(status.ullTotalPageFile, meminfo.at("MemTotal") + meminfo.at("SwapTotal"));
    EXPECT_GE(status.ullAvailPageFile, status.ullAvailPhys);
    // The bound is 1 TiB, which only a 64-bit address space can exceed.
    EXPECT_GT(status.ullTotalVirtual, std::uint64_t{1} << 40);
    EXPECT_GT(status.ullAvailVirtual, 0u);
    EXPECT_LT(status.ullAvailVirtual, status.ullTotalVirtual);
    EXPECT_EQ(status.ullAvailExtendedVirtual, 0u);
}

TEST_F(MemoryStatus, LegacyQuerySetsItsLengthAndAgreesWithTheExtendedOne)
{
    MEMORYSTATUSEX extended{};
    extended.dwLength = sizeof(extended);
    ASSERT_EQ(GlobalMemoryStatusEx(&extended), TRUE);
    MEMORYSTATUS legacy{};
    GlobalMemoryStatus(&legacy);

    EXPECT_EQ(legacy.dwLength, 56u);
    EXPECT_EQ(legacy.dwTotalPhys, extended.ullTotalPhys);
    const double slack = 0.05 * static_cast<double>(extended.ullTotalPhys);
    EXPECT_NEAR(static_cast<double>(legacy.dwAvailPhys), static_cast<double>(extended.ullAvailPhys), slack);
    EXPECT_EQ(legacy.dwTotalVirtual, extended.ullTotalVirtual);
}

TEST_F(MemoryStatus, ExtendedQueryRefusesAWrongLengthAndLeavesTheBuffer)
{
    // Covers an unset length, the size of the legacy structure, and one byte more than the right
    // size.
    for (DWORD length : {DWORD{0}, DWORD{56}, DWORD{65}})
    {
        MEMORYSTATUSEX status{};
        status.dwLength = length;
        EXPECT_EQ(GlobalMemoryStatusEx(&status), FALSE) << length;
        // The structure started zeroed, so a nonzero total would mean the refused call had written
        // to it.
        EXPECT_EQ(status.ullTotalPhys, 0u);
    }
}

TEST_F(MemoryStatus, FailingLookupSendsThePluginToTheLegacyQuery)
{
    hooks::SetMemoryStatusExLookupFails(true);
    const Query query = QueryLikeThePlugin();
    EXPECT_FALSE(query.usedEx);
    EXPECT_EQ(query.totalPhys, ProcMeminfoBytes().at("MemTotal"));
    EXPECT_GT(query.availPhys, 0u);

    // Clearing the hook in mid-test shows that the lookup is repeated on each query and finds the
    // function again.
    hooks::ResetWindowsHooks();
    EXPECT_TRUE(QueryLikeThePlugin().usedEx);
}

TEST_F(MemoryStatus, FailingExtendedQueryReportsFailure)
{
    hooks::SetMemoryStatusExFails(true);
    const Query query = QueryLikeThePlugin();
    EXPECT_TRUE(query.usedEx);
    EXPECT_EQ(query.succeeded, FALSE);
    // A found function that fails does not lead to the legacy query; the zeroed total is passed on
    // along with the failure.
    EXPECT_EQ(query.totalPhys, 0u);
}

TEST_F(MemoryStatus, OverrideFixesThePhysicalFiguresOfBothQueries)
{
    // 8 GiB is 2^33, so a total cut to 32 bits would read as 0 and fail the comparison.
    hooks::SetPhysicalMemoryOverride(hooks::PhysicalMemory{8ull << 30, 3000ull << 20});
    const Query extended = QueryLikeThePlugin();
    // Set only after the first query, so that one takes the extended route and the next the legacy
    // route, both under the same override.
    hooks::SetMemoryStatusExLookupFails(true);
    const Query legacy = QueryLikeThePlugin();
    for (const Query& query : {extended, legacy})
    {
        EXPECT_EQ(query.totalPhys, 8ull << 30);
        EXPECT_EQ(query.availPhys, 3000ull << 20);
    }
}

} // namespace
