// Engine layer: the engine allocator.
// [x] FMemory::Malloc/Realloc/Free/Memcpy/Memmove/Memset/Memzero/Memcmp, FMalloc, GMalloc (replaceable, e.g. by tests)
// [ ] pooled allocators, memory stats
#pragma once

#include "HAL/Platform.h"

enum
{
    DEFAULT_ALIGNMENT = 0
};

/** An allocator behind FMemory. Alignment 0 means the platform's default (16 bytes). */
class FMalloc
{
public:
    virtual ~FMalloc() = default;
    virtual void* Malloc(SIZE_T Count, uint32 Alignment) = 0;
    virtual void* Realloc(void* Original, SIZE_T Count, uint32 Alignment) = 0;
    virtual void Free(void* Original) = 0;
};

/** The allocator FMemory uses; null (the start value) means the C heap. Tests set it to watch allocations. */
extern FMalloc* GMalloc;

struct FMemory
{
    /** Never returns null: running out of memory stops the program with a message. Size 0 gives a valid block. */
    static void* Malloc(SIZE_T Count, uint32 Alignment = DEFAULT_ALIGNMENT);
    static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = DEFAULT_ALIGNMENT);
    /** Null is ignored. */
    static void Free(void* Original);

    static void* Memcpy(void* Dest, const void* Src, SIZE_T Count);
    static void* Memmove(void* Dest, const void* Src, SIZE_T Count);
    static void* Memset(void* Dest, uint8 Char, SIZE_T Count);
    static void* Memzero(void* Dest, SIZE_T Count);
    static int32 Memcmp(const void* Buf1, const void* Buf2, SIZE_T Count);
};
