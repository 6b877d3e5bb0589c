// Defines rand and srand for the whole program in place of the C library's.
#include "crt_rand.h"

#include <atomic>

namespace
{

std::atomic<unsigned int> crtRandState{1};

unsigned int NextCrtRandState(unsigned int state)
{
    return state * 214013u + 2531011u;
}

} // namespace

extern "C" void srand(unsigned int seed) noexcept
{
    crtRandState.store(seed, std::memory_order_relaxed);
}

extern "C" int rand() noexcept
{
    unsigned int state = crtRandState.load(std::memory_order_relaxed);
    unsigned int next = NextCrtRandState(state);
    while (!crtRandState.compare_exchange_weak(state, next, std::memory_order_relaxed))
    {
        next = NextCrtRandState(state);
    }
    return static_cast<int>((next >> 16) & 0x7FFFu);
}
