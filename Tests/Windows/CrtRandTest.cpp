/*
 * Checks rand and srand against a separate arithmetic model of the generator and against known
 * values. The generator's state is shared by the whole process, so a test that compares against a
 * fixed seed calls srand before drawing. The one exception is the first draw, saved during static
 * initialization, before any test body can reseed.
 */
#include <cstdlib>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

static_assert(RAND_MAX == 32767, "windows.h after <cstdlib> still gives the run time's RAND_MAX");

namespace
{

// Taken before any test reseeds: the generator starts as if seeded with 1.
const int firstDrawOfTheProgram = rand();

std::vector<int> ExpectedDraws(unsigned int seed, int count)
{
    std::vector<int> draws;
    unsigned int state = seed;
    for (int i = 0; i < count; ++i)
    {
        // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. From seed 1 the
        // state becomes 2745024, and shifting that right by 16 gives 41.
        state = state * 214013u + 2531011u;
        draws.push_back(static_cast<int>((state >> 16) & 0x7FFFu));
    }
    return draws;
}

std::vector<int> Draws(int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(rand());
    }
    return draws;
}

TEST(CrtRand, StartsFromSeedOne)
{
    EXPECT_EQ(firstDrawOfTheProgram, 41);
}

TEST(CrtRand, SeedOneGivesTheRunTimesKnownSequence)
{
    srand(1);
    EXPECT_EQ(Draws(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRand, FollowsTheLinearCongruentialGeneratorForAnySeed)
{
    for (unsigned int seed : {0u, 2u, 12345u, 1700000000u, 0xFFFFFFFFu})
    {
        srand(seed);
        EXPECT_EQ(Draws(1000), ExpectedDraws(seed, 1000)) << "seed " << seed;
    }
}

TEST(CrtRand, StdRandIsTheSameGenerator)
{
    std::srand(7);
    const int first = std::rand();
    srand(7);
    EXPECT_EQ(first, rand());
}

TEST(CrtRand, ConcurrentDrawsShareOneSequenceWithoutLosingValues)
{
    constexpr int threads = 4;
    constexpr int perThread = 20000;
    srand(99);
    std::vector<std::vector<int>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        // The outer vector already has its full size, so each thread assigns to its own element
        // without a lock. The index is captured by value because the loop goes on changing it.
        workers.emplace_back([&drawn, t] { drawn[t] = Draws(perThread); });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    std::vector<int> all;
    for (const auto& part : drawn)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    std::vector<int> expected = ExpectedDraws(99, threads * perThread);
    // Threads interleave unpredictably, so only the sorted values can be compared. A lost or
    // repeated draw would still show up.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

} // namespace
