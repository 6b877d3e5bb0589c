// LoadLibraryW, GetProcAddress and FreeLibrary over the layer's built-in modules.
#include <windows.h>

#include "HookState.h"

#include <algorithm>
#include <array>
#include <string_view>

// The public header only declares this type, so callers hold handles they cannot look into.
struct HINSTANCE__
{
    std::wstring_view baseName;
};

namespace fenwold::windows
{
namespace
{

struct Export
{
    std::string_view name;
    FARPROC proc;
};

// The address of this object is the module handle: LoadLibraryW hands it out, and the other calls
// compare against it.
HINSTANCE__ kernel32{L"kernel32"};

// GetProcAddress finds a function only if it is listed here. The cast drops the signature, so the
// entry must be cast back before a call.
const std::array<Export, 5> kernel32Exports{{
    {"FreeLibrary", reinterpret_cast<FARPROC>(&FreeLibrary)},
    {"GetProcAddress", reinterpret_cast<FARPROC>(&GetProcAddress)},
    {"GlobalMemoryStatus", reinterpret_cast<FARPROC>(&GlobalMemoryStatus)},
    {"GlobalMemoryStatusEx", reinterpret_cast<FARPROC>(&GlobalMemoryStatusEx)},
    {"LoadLibraryW", reinterpret_cast<FARPROC>(&LoadLibraryW)},
}};

// Folds A to Z only, independent of the locale; other characters must match exactly.
wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    // With both ends given, std::equal is false for different lengths, so a mere prefix does not
    // match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

/** Module names match without regard to case, with or without the ".dll" extension. */
bool NamesModule(std::wstring_view fileName, const HINSTANCE__& module)
{
    constexpr std::wstring_view extension = L".dll";
    // One extension is removed at most: "KERNEL32.DLL" matches, "kernel32.dll.dll" does not. A
    // bare ".dll" is left as it is.
    if (fileName.size() > extension.size() &&
        EqualsIgnoringCase(fileName.substr(fileName.size() - extension.size()), extension))
    {
        fileName.remove_suffix(extension.size());
    }
    return EqualsIgnoringCase(fileName, module.baseName);
}

} // namespace
} // namespace fenwold::windows

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName)
{
    // The null test must come first, because a string view cannot be built from a null pointer.
    if (lpLibFileName == nullptr || !fenwold::windows::NamesModule(lpLibFileName, fenwold::windows::kernel32))
    {
        return nullptr;
    }
    return &fenwold::windows::kernel32;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    if (hModule != &fenwold::windows::kernel32 || lpProcName == nullptr)
    {
        return nullptr;
    }
    const std::string_view name(lpProcName);
    // The hook acts on the lookup alone; a pointer obtained earlier keeps working.
    if (name == "GlobalMemoryStatusEx" && fenwold::windows::Hooks().memoryStatusExLookupFails.load())
    {
        return nullptr;
    }
    for (const auto& entry : fenwold::windows::kernel32Exports)
    {
        if (entry.name == name)
        {
            return entry.proc;
        }
    }
    return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule)
{
    // No reference count is kept, so the handle stays usable after any number of calls.
    return hLibModule == &fenwold::windows::kernel32 ? TRUE : FALSE;
}
