// Engine layer: platform types.
// [x] int8..uint64, SIZE_T, TCHAR (char, UTF-8), TEXT, ANSICHAR, UTF8CHAR, FORCEINLINE, INDEX_NONE
// [x] TCHAR_TO_UTF8, UTF8_TO_TCHAR, TCHAR_TO_ANSI, ANSI_TO_TCHAR (identity: TCHAR is UTF-8 here)
// [ ] wide characters, platform atomics
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;

#define TEXT(x) x
#define TCHAR_TO_UTF8(x) (static_cast<const char*>(x))
#define UTF8_TO_TCHAR(x) (static_cast<const TCHAR*>(x))
#define TCHAR_TO_ANSI(x) (static_cast<const char*>(x))
#define ANSI_TO_TCHAR(x) (static_cast<const TCHAR*>(x))

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

enum
{
    INDEX_NONE = -1
};

constexpr int32 MAX_int32 = 0x7fffffff;
constexpr int32 MIN_int32 = -MAX_int32 - 1;
constexpr float MAX_flt = 3.402823466e+38F;

enum EForceInit
{
    ForceInit,
    ForceInitToZero
};

enum ENoInit
{
    NoInit
};
