#include "XorwowJump.h"
#include "curand_kernel.h"

#include <cstdint>

using namespace fenwold::cuda::detail;

namespace
{
/** Below this many outputs an offset is stepped rather than jumped. */
constexpr unsigned long long steppedOffsets = 16;

/** SplitMix64: spreads the seed's bits over the whole state. */
std::uint64_t splitMix64(std::uint64_t& value)
{
    value += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = value;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

/** Marsaglia's starting values, mixed with the seed; the xorshift part must not be all zero. */
void seedState(unsigned long long seed, XorshiftState& v, unsigned int& d)
{
    const XorshiftState start{123456789u, 362436069u, 521288629u, 88675123u, 5783321u};
    std::uint64_t mixer = seed;
    const std::uint64_t mixed[3] = {splitMix64(mixer), splitMix64(mixer), splitMix64(mixer)};
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        v[i] = start[i] ^ static_cast<std::uint32_t>(mixed[i / 2] >> (32 * (i % 2)));
    }
    d = 6615241u + static_cast<std::uint32_t>(mixed[2] >> 32);
    if (v == XorshiftState{})
    {
        v = start;
    }
}

/** Neighbouring subsequences are one jump apart: a thread that initialises states one after another (as a kernel's
 *  loop over its indices does) jumps from the last state it made instead of from the seed. */
struct LastSubsequence
{
    bool valid = false;
    unsigned long long seed = 0;
    unsigned long long subsequence = 0;
    XorshiftState v{};
    unsigned int d = 0;
};

constexpr unsigned long long nearSubsequences = 16;

thread_local LastSubsequence last;

/** The xorshift part and Weyl counter at the start of a subsequence of seed. */
void subsequenceStart(unsigned long long seed, unsigned long long subsequence, XorshiftState& v, unsigned int& d)
{
    if (last.valid && last.seed == seed && subsequence >= last.subsequence &&
        subsequence - last.subsequence <= nearSubsequences)
    {
        const unsigned long long apart = subsequence - last.subsequence;
        v = apart == 1 ? subsequenceJump().applyOnce(last.v) : subsequenceJump().apply(last.v, apart);
        d = last.d;
    }
    else
    {
        seedState(seed, v, d);
        if (subsequence != 0)
        {
            v = subsequenceJump().apply(v, subsequence);
        }
    }
    last = LastSubsequence{true, seed, subsequence, v, d};
}

XorshiftState skipOutputs(XorshiftState v, unsigned long long offset)
{
    if (offset >= steppedOffsets)
    {
        return outputJump().apply(v, offset);
    }
    for (unsigned long long i = 0; i < offset; ++i)
    {
        v = xorshiftStep(v);
    }
    return v;
}
} // namespace

void curand_init(unsigned long long seed, unsigned long long subsequence, unsigned long long offset,
                 curandStateXORWOW_t* state)
{
    XorshiftState v;
    unsigned int d = 0;
    subsequenceStart(seed, subsequence, v, d);
    v = skipOutputs(v, offset);
    // A subsequence is a multiple of 2^32 outputs, so only the offset moves the Weyl counter.
    d += static_cast<unsigned int>(offset) * curandXorwowWeylStep;
    *state = curandStateXORWOW_t{d, {v[0], v[1], v[2], v[3], v[4]}, 0, 0, 0.0f, 0.0};
}
