/*
 * Routes the FMemory calls to one allocator: GMalloc when it is set, otherwise a built-in one over
 * the C heap that is made on first use. The built-in allocator does not return null; when memory
 * runs out it prints to stderr and aborts. The byte helpers at the end go straight to the C
 * library, except that an empty range is not passed on.
 */
#include "HAL/UnrealMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace
{
constexpr SIZE_T PlatformAlignment = 16;

[[noreturn]] void OutOfMemory(SIZE_T Count, uint32 Alignment)
{
    // No formatting through the log here: it would allocate.
    std::fprintf(stderr, "Fatal error: Ran out of memory allocating %zu bytes with alignment %u\n", Count, Alignment);
    std::abort();
}

/** C heap allocator; large alignments through posix_memalign, which free() accepts too. */
class FMallocAnsi final : public FMalloc
{
public:
    void* Malloc(SIZE_T Count, uint32 Alignment) override
    {
        // malloc(0) may return null, which would be taken for running out of memory below.
        const SIZE_T Size = Count == 0 ? 1 : Count;
        void* Result = nullptr;
        if (Alignment <= PlatformAlignment)
        {
            Result = std::malloc(Size);
        }
        else if (posix_memalign(&Result, Alignment, Size) != 0)
        {
            // On failure posix_memalign need not leave a usable value in Result, so it is cleared
            // for the check below.
            Result = nullptr;
        }
        if (!Result)
        {
            OutOfMemory(Count, Alignment);
        }
        return Result;
    }

    void* Realloc(void* Original, SIZE_T Count, uint32 Alignment) override
    {
        if (!Original)
        {
            return Malloc(Count, Alignment);
        }
        if (Alignment <= PlatformAlignment)
        {
            // A size of zero could make realloc free the block and return null; one byte keeps a
            // live block.
            void* Result = std::realloc(Original, Count == 0 ? 1 : Count);
            if (!Result)
            {
                OutOfMemory(Count, Alignment);
            }
            return Result;
        }
        // realloc does not keep alignments above the platform's, so the block is moved by hand.
        // The usable size stands in for the old size, and the smaller size is copied: 40 usable
        // bytes resized to 24 copy 24, resized to 100 copy 40.
        void* Result = Malloc(Count, Alignment);
        const SIZE_T OldSize = malloc_usable_size(Original);
        std::memcpy(Result, Original, OldSize < Count ? OldSize : Count);
        std::free(Original);
        return Result;
    }

    void Free(void* Original) override { std::free(Original); }
};

// Used before any static constructor runs and after every static destructor: never destroyed.
FMalloc& Allocator()
{
    // Once set, GMalloc also gets the frees of blocks that the built-in allocator handed out
    // earlier.
    if (GMalloc)
    {
        return *GMalloc;
    }
    // Static storage with placement new takes no heap memory for the allocator itself and
    // registers no destructor.
    alignas(FMallocAnsi) static unsigned char Storage[sizeof(FMallocAnsi)];
    static FMalloc* const Instance = new (Storage) FMallocAnsi;
    return *Instance;
}
} // namespace

// Constant-initialized, so Allocator can read it before any static constructor has run.
FMalloc* GMalloc = nullptr;

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
    return Allocator().Malloc(Count, Alignment);
}

void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
    return Allocator().Realloc(Original, Count, Alignment);
}

void FMemory::Free(void* Original)
{
    if (Original)
    {
        Allocator().Free(Original);
    }
}

void* FMemory::Memcpy(void* Dest, const void* Src, SIZE_T Count)
{
    // The C functions need valid pointers even for zero bytes; this lets an empty range come with
    // null ones.
    return Count ? std::memcpy(Dest, Src, Count) : Dest;
}

void* FMemory::Memmove(void* Dest, const void* Src, SIZE_T Count)
{
    return Count ? std::memmove(Dest, Src, Count) : Dest;
}

void* FMemory::Memset(void* Dest, uint8 Char, SIZE_T Count)
{
    return Count ? std::memset(Dest, Char, Count) : Dest;
}

void* FMemory::Memzero(void* Dest, SIZE_T Count)
{
    return Memset(Dest, 0, Count);
}

int32 FMemory::Memcmp(const void* Buf1, const void* Buf2, SIZE_T Count)
{
    return Count ? std::memcmp(Buf1, Buf2, Count) : 0;
}
