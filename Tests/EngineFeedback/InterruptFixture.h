// Tests that raise SIGINT: while each runs, a handler of the program's own stands where the code under test finds it,
// and counts the interrupts passed on to it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

/** Interrupts that reached the earlier handler since the test began. */
inline std::atomic<int> EarlierHandlerCalls{0};

extern "C" inline void EarlierHandler(int)
{
    ++EarlierHandlerCalls;
}

class FInterruptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EarlierHandlerCalls = 0;
        std::signal(SIGINT, EarlierHandler);
    }
    void TearDown() override { std::signal(SIGINT, SIG_DFL); }
};
