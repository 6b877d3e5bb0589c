/*
 * Pins down the small module layer: which names LoadLibraryW accepts, which functions
 * GetProcAddress hands out, and what FreeLibrary returns. The handle for kernel32 is the reference
 * value that the other lookups are checked against.
 */
#include <stdlib.h>
#include <windows.h>

#include <gtest/gtest.h>

static_assert(RAND_MAX == 32767, "windows.h after <stdlib.h> replaces the C library's RAND_MAX");

namespace
{

TEST(Modules, LoadLibraryFindsOnlyKernel32)
{
    const HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
    ASSERT_NE(kernel32, nullptr);
    struct Case
    {
        const wchar_t* name;
        bool found;
    };
    // Case is ignored and the extension may be omitted, but a partial extension or a bare one does
    // not match. Each accepted spelling must yield the same handle.
    for (const Case& c : {Case{L"KERNEL32.DLL", true}, Case{L"Kernel32", true}, Case{L"user32.dll", false},
                          Case{L"kernel32.dl", false}, Case{L".dll", false}, Case{L"", false}})
    {
        EXPECT_EQ(LoadLibraryW(c.name), c.found ? kernel32 : nullptr);
    }
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST(Modules, GetProcAddressReturnsTheLayersOwnFunctions)
{
    const HMODULE kernel32 = LoadLibraryW(L"kernel32.dll");
    EXPECT_EQ(GetProcAddress(kernel32, "GlobalMemoryStatusEx"), reinterpret_cast<FARPROC>(&GlobalMemoryStatusEx));
    EXPECT_EQ(GetProcAddress(kernel32, "GlobalMemoryStatus"), reinterpret_cast<FARPROC>(&GlobalMemoryStatus));
    // Unlike module names, function names are case-sensitive.
    EXPECT_EQ(GetProcAddress(kernel32, "globalmemorystatusex"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel32, "VirtualAlloc"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel32, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "GlobalMemoryStatusEx"), nullptr);
}

TEST(Modules, FreeLibraryAcceptsOnlyModuleHandles)
{
    EXPECT_EQ(FreeLibrary(LoadLibraryW(L"kernel32.dll")), TRUE);
    // Freeing the handle does not stop the module from being found again.
    EXPECT_NE(LoadLibraryW(L"kernel32.dll"), nullptr);
    EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

} // namespace
