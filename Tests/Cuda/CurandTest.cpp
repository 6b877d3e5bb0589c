/*
 * Checks the XORWOW generator's jumps against plain stepping. The first tests compare XorwowJump
 * with single steps or with another jump; the curand_init tests then check offsets, subsequences
 * and seeds on whole states. The last test sets states up in a kernel and compares them with
 * states set up one at a time.
 */
#include "DeviceFixture.h"
#include "XorwowJump.h"

#include <curand_kernel.h>

#include <set>
#include <vector>

using fenwold::cuda::detail::XorshiftState;
using fenwold::cuda::detail::xorshiftStep;
using fenwold::cuda::detail::XorwowJump;

namespace
{
// The slow reference for the jumps: one xorshift step at a time, with zero steps giving the state
// back unchanged.
XorshiftState stepped(XorshiftState state, unsigned long long steps)
{
    for (unsigned long long i = 0; i < steps; ++i)
    {
        state = xorshiftStep(state);
    }
    return state;
}

XorshiftState xorshiftPart(const curandStateXORWOW& state)
{
    return XorshiftState{state.v[0], state.v[1], state.v[2], state.v[3], state.v[4]};
}

// Looks at the counter d and the five words of v; no other field of the state takes part.
bool sameState(const curandStateXORWOW& a, const curandStateXORWOW& b)
{
    return a.d == b.d && xorshiftPart(a) == xorshiftPart(b);
}

// Must not be all zeros: xorshift maps that state to itself, so a wrong jump would still agree
// with stepping.
const XorshiftState someState{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u, 0xdeadbeefu};

TEST(XorwowJump, SingleOutputJumpsAgreeWithStepping)
{
    const XorwowJump jump(0);
    // The counts include zero, both sides of 16, the step from 255 to 256, and one past 2^12 and
    // 2^16.
    for (unsigned long long steps : {0ull, 1ull, 2ull, 15ull, 16ull, 17ull, 255ull, 256ull, 1000ull, 4097ull, 65537ull})
    {
        EXPECT_EQ(jump.apply(someState, steps), stepped(someState, steps)) << steps;
    }
}

TEST(XorwowJump, JumpsOfAPowerOfTwoAgreeWithStepping)
{
    // The argument is a power of two: 3 makes each count worth 2^3 = 8 outputs, so 300 is checked
    // against 2400 steps.
    const XorwowJump byEight(3);
    for (unsigned long long count : {1ull, 2ull, 5ull, 16ull, 17ull, 300ull})
    {
        EXPECT_EQ(byEight.apply(someState, count), stepped(someState, 8 * count)) << count;
    }
}

TEST(XorwowJump, ASubsequenceIsTwoToTheSixtySevenOutputs)
{
    // Too far to step through, so two jumps are compared: 48 * 2^63 = 3 * 16 * 2^63 = 3 * 2^67.
    const XorwowJump bySixteenth(63);
    const XorshiftState viaSubsequence = fenwold::cuda::detail::subsequenceJump().apply(someState, 3);
    EXPECT_EQ(viaSubsequence, bySixteenth.apply(someState, 48));
}

TEST(CurandInit, AnOffsetSkipsThatManyOutputs)
{
    for (unsigned long long offset : {0ull, 1ull, 2ull, 3ull, 16ull, 100ull, 12345ull})
    {
        curandStateXORWOW stepped;
        curandStateXORWOW skipped;
        curand_init(42, 7, 0, &stepped);
        for (unsigned long long i = 0; i < offset; ++i)
        {
            curand(&stepped);
        }
        curand_init(42, 7, offset, &skipped);
        EXPECT_TRUE(sameState(stepped, skipped)) << offset;
        // One more draw from each also compares the output, not only the state.
        EXPECT_EQ(curand(&stepped), curand(&skipped)) << offset;
    }
}

TEST(CurandInit, SubsequencesJumpFromTheSeedsStart)
{
    curandStateXORWOW start;
    curandStateXORWOW fifth;
    curandStateXORWOW eighth;
    curand_init(-5LL, 0, 0, &start);
    curand_init(-5LL, 5, 0, &fifth);
    curand_init(-5LL, 8, 0, &eighth);
    const auto& jump = fenwold::cuda::detail::subsequenceJump();
    EXPECT_EQ(xorshiftPart(fifth), jump.apply(xorshiftPart(start), 5));
    // Jumps add up: three subsequences past the fifth is the eighth.
    EXPECT_EQ(xorshiftPart(eighth), jump.apply(xorshiftPart(fifth), 3));
    // The counter grows by a fixed amount per output and wraps at 2^32, so 5 * 2^67 outputs bring
    // it back to its start.
    EXPECT_EQ(fifth.d, start.d) << "a subsequence is a multiple of 2^32 outputs";
}

TEST(CurandInit, TheSameSeedGivesTheSameStatesAndIndicesDrawApart)
{
    constexpr int states = 2000;
    std::set<unsigned int> firstDraws;
    std::set<XorshiftState> seen;
    for (int i = 0; i < states; ++i)
    {
        curandStateXORWOW a;
        curandStateXORWOW b;
        curand_init(1234, i, 2, &a);
        curand_init(1234, i, 2, &b);
        EXPECT_TRUE(sameState(a, b)) << i;
        seen.insert(xorshiftPart(a));
        firstDraws.insert(curand(&a));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(states));
    // The states must all differ, but 32-bit draws may coincide by chance, so 1996 distinct values
    // out of 2000 are enough.
    EXPECT_GT(firstDraws.size(), static_cast<std::size_t>(states - 5));

    curandStateXORWOW other;
    curandStateXORWOW same;
    curand_init(1235, 0, 2, &other);
    curand_init(1234, 0, 2, &same);
    EXPECT_FALSE(sameState(other, same)) << "seeds differ";
}

__global__ void setupStates(curandStateXORWOW* states, int seed, int count)
{
    // Each thread starts at its global index and strides by the thread count, so every state is
    // set exactly once. With 13 blocks of 64 the stride is 832: thread 0 takes 0, 832, 1664 and so
    // on, and for 5000 states the last round keeps only 8 threads busy.
    for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < count; i += blockDim.x * gridDim.x)
    {
        curand_init(seed, i, 2, &states[i]);
    }
}

class CurandLaunch : public DeviceTest
{
};

TEST_F(CurandLaunch, StatesSetUpByAKernelMatchThoseSetUpOneByOne)
{
    constexpr int count = 5000;
    std::vector<curandStateXORWOW> fromKernel(count);
    TEST_LAUNCH(13, 64, setupStates, fromKernel.data(), 99, count);
    for (int i = 0; i < count; ++i)
    {
        curandStateXORWOW expected;
        curand_init(99, i, 2, &expected);
        ASSERT_TRUE(sameState(fromKernel[i], expected)) << i;
    }
}
} // namespace
