// Windows API subset for Linux: the module and memory-status calls the game makes.
//
// [x] LoadLibraryW, GetProcAddress, FreeLibrary (the layer's own kernel32 module only)
// [x] MEMORYSTATUSEX, MEMORYSTATUS, GlobalMemoryStatusEx, GlobalMemoryStatus
// [x] the C run time's rand/srand/RAND_MAX (crt_rand.h)
// [ ] loading real shared libraries, ordinals in GetProcAddress, GetLastError, every other Windows call
//
// Memory figures come from Linux's own accounting:
//   total / available physical   MemTotal / MemAvailable of /proc/meminfo (available, not merely free)
//   total / available page file  MemTotal + SwapTotal / MemAvailable + SwapFree (what can still be committed)
//   total / available virtual    the user address space (RLIMIT_AS when lower) / that minus the process's size
// The figures are re-read at most every 10 ms; a query in between answers from the last reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crt_rand.h"

#define WINAPI
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef int BOOL;
typedef std::uint32_t DWORD;
typedef std::uint64_t DWORDLONG;
typedef std::size_t SIZE_T;
typedef const char* LPCSTR;
typedef const wchar_t* LPCWSTR;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
/** Cast to the real signature before calling; void() converts without a function-cast warning. */
typedef void(WINAPI* FARPROC)();

typedef struct _MEMORYSTATUSEX
{
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

typedef struct _MEMORYSTATUS
{
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;

/** Finds "kernel32.dll" (any case, ".dll" optional); any other name gives NULL. */
HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
/** NULL for an unknown module or name; names compare case-sensitively as on Windows. */
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
/** TRUE for a module handle from LoadLibraryW, FALSE otherwise; built-in modules stay loaded. */
BOOL WINAPI FreeLibrary(HMODULE hLibModule);

/** FALSE when dwLength is not sizeof(MEMORYSTATUSEX) or the figures cannot be read. */
BOOL WINAPI GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);
/** Cannot fail; sets dwLength itself. */
void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);
