/*
 * Checks that CancelWatch turns the first SIGINT into a request and hands the next to the handler
 * installed before it. The fixture installs a counting handler before a test creates its watches.
 */
#include "EngineLayer/CancelSignal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace
{

using namespace fenwold::engine;

std::atomic<int> earlierHandlerCalls{0};

extern "C" void EarlierHandler(int)
{
    ++earlierHandlerCalls;
}

class CancelWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        earlierHandlerCalls = 0;
        std::signal(SIGINT, EarlierHandler);
    }
    void TearDown() override { std::signal(SIGINT, SIG_DFL); }
};

TEST_F(CancelWatchTest, FirstInterruptCancelsAndTheSecondGoesToTheEarlierHandler)
{
    CancelWatch watch;
    EXPECT_FALSE(CancelWatch::Requested());
    std::raise(SIGINT);
    EXPECT_TRUE(CancelWatch::Requested());
    EXPECT_EQ(earlierHandlerCalls, 0);
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerCalls, 1);
}

TEST_F(CancelWatchTest, OutermostWatchOwnsTheSignalAndStartsWithoutARequest)
{
    // A request left from before must not cancel the work of a new watch.
    CancelWatch::Request();
    {
        CancelWatch outer;
        EXPECT_FALSE(CancelWatch::Requested());
        {
            CancelWatch inner;
        }
        // The inner watch has ended, but the outer one still owns the signal.
        std::raise(SIGINT);
        EXPECT_TRUE(CancelWatch::Requested());
        EXPECT_EQ(earlierHandlerCalls, 0);
    }
    {
        CancelWatch again;
        EXPECT_FALSE(CancelWatch::Requested());
        CancelWatch::Request();
        EXPECT_TRUE(CancelWatch::Requested());
    }
    // With no watch left, the earlier handler is back.
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerCalls, 1);
}

} // namespace
