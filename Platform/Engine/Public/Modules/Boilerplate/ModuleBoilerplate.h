// Engine layer: the global allocation operators of a program, routed through FMemory.
// [x] REPLACEMENT_OPERATOR_NEW_AND_DELETE: new and new[] with and without std::nothrow; delete and delete[] with and
//     without a size and with and without std::nothrow; allocation at the default alignment, the size ignored on
//     release
// [ ] over-aligned forms (they stay the C++ library's)
#pragma once

#include "HAL/UnrealMemory.h"

#include <new>

// Expanding this macro at global scope defines the program's replacement allocation operators, so
// ordinary new and delete expressions in all linked code go through FMemory, not just those in the
// expanding file. IMPLEMENT_PRIMARY_GAME_MODULE expands it, and a program may do so only once,
// because a second expansion would define the same non-inline functions again. Every new form here
// ends in FMemory::Malloc and every delete form in FMemory::Free; replacing only one side would
// hand a block to an allocator that did not create it. For example, new char[16] requests 16 bytes
// from Malloc, and delete[] passes just the pointer to Free.
#define REPLACEMENT_OPERATOR_NEW_AND_DELETE                                                                            \
    void* operator new(std::size_t Size)                                                                               \
    {                                                                                                                  \
        return FMemory::Malloc(Size);                                                                                  \
    }                                                                                                                  \
    void* operator new[](std::size_t Size)                                                                             \
    {                                                                                                                  \
        return FMemory::Malloc(Size);                                                                                  \
    }                                                                                                                  \
    void* operator new(std::size_t Size, const std::nothrow_t&) noexcept                                               \
    {                                                                                                                  \
        return FMemory::Malloc(Size);                                                                                  \
    }                                                                                                                  \
    void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept                                             \
    {                                                                                                                  \
        return FMemory::Malloc(Size);                                                                                  \
    }                                                                                                                  \
    void operator delete(void* Ptr) noexcept                                                                           \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete[](void* Ptr) noexcept                                                                         \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete(void* Ptr, const std::nothrow_t&) noexcept                                                    \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete[](void* Ptr, const std::nothrow_t&) noexcept                                                  \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete(void* Ptr, std::size_t) noexcept                                                              \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete[](void* Ptr, std::size_t) noexcept                                                            \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete(void* Ptr, std::size_t, const std::nothrow_t&) noexcept                                       \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }                                                                                                                  \
    void operator delete[](void* Ptr, std::size_t, const std::nothrow_t&) noexcept                                     \
    {                                                                                                                  \
        FMemory::Free(Ptr);                                                                                            \
    }
