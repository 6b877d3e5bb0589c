/*
 * Raises real SIGINTs to see who receives them: a live CancelWatch turns the first into a request,
 * while a second one, or one raised with no watch alive, reaches the fixture's counting handler.
 */
#include "EngineLayer/CancelSignal.h"
#include "InterruptFixture.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{

using namespace fenwold::engine;

using CancelWatchTest = FInterruptTest;

TEST_F(CancelWatchTest, FirstInterruptCancelsAndTheSecondGoesToTheEarlierHandler)
{
    CancelWatch watch;
    EXPECT_FALSE(CancelWatch::Requested());
    std::raise(SIGINT);
    EXPECT_TRUE(CancelWatch::Requested());
    EXPECT_EQ(EarlierHandlerCalls, 0);
    std::raise(SIGINT);
    EXPECT_EQ(EarlierHandlerCalls, 1);
}

TEST_F(CancelWatchTest, OutermostWatchOwnsTheSignalAndStartsWithoutARequest)
{
    // Left over on purpose: the new outermost watch must clear it.
    CancelWatch::Request();
    {
        CancelWatch outer;
        EXPECT_FALSE(CancelWatch::Requested());
        {
            // Its end must not release the signal that outer holds.
            CancelWatch inner;
        }
        std::raise(SIGINT);
        EXPECT_TRUE(CancelWatch::Requested());
        EXPECT_EQ(EarlierHandlerCalls, 0);
    }
    {
        CancelWatch again;
        EXPECT_FALSE(CancelWatch::Requested());
        CancelWatch::Request();
        EXPECT_TRUE(CancelWatch::Requested());
    }
    std::raise(SIGINT);
    EXPECT_EQ(EarlierHandlerCalls, 1);
}

} // namespace
