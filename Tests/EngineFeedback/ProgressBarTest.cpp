/*
 * Drives ProgressBar with a fake clock and a string stream, so the timing and each drawn character
 * can be checked exactly. Options from DrawingTo connect the two, and the tests count carriage
 * returns to count redraws.
 */
#include "EngineLayer/ProgressBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace
{

using namespace fenwold::engine;
using namespace std::chrono_literals;

struct FakeClock
{
    std::chrono::steady_clock::time_point now{};
    ProgressBar::Clock AsClock()
    {
        // Captures this, so the clock must outlive the bar that uses it.
        return [this] { return now; };
    }
};

ProgressBar::Options DrawingTo(std::ostringstream& out, FakeClock& clock, std::chrono::milliseconds delay = 0ms)
{
    ProgressBar::Options options;
    options.out = &out;
    options.clock = clock.AsClock();
    options.draw = true;
    options.delay = delay;
    return options;
}

long Redraws(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\r');
}

TEST(ProgressBar, DrawsTheBarPercentAndMessage)
{
    std::ostringstream out;
    FakeClock clock;
    ProgressBar bar(DrawingTo(out, clock));
    bar.Update(0.5f, "Spawning grass");
    EXPECT_EQ(out.str(), "\r[##########          ]  50% Spawning grass");
    clock.now += 1s;
    bar.Update(1.5f, "Done");
    // A fraction above 1 shows as 100%. Ten spaces follow "Done" to wipe the rest of the
    // 14-character "Spawning grass".
    EXPECT_EQ(out.str().substr(out.str().rfind('\r')), "\r[####################] 100% Done          ");
}

TEST(ProgressBar, WaitsForTheDelayThenRedrawsAtMostTenTimesASecond)
{
    std::ostringstream out;
    FakeClock clock;
    ProgressBar bar(DrawingTo(out, clock, 1000ms));
    bar.Update(0.1f, "a");
    clock.now += 999ms;
    bar.Update(0.2f, "b");
    EXPECT_EQ(out.str(), "");

    clock.now += 1ms;
    bar.Update(0.3f, "c");
    EXPECT_EQ(Redraws(out.str()), 1);
    // Nine steps make 90 ms, still inside the 100 ms between redraws; the tenth completes it.
    for (int i = 0; i < 9; ++i)
    {
        clock.now += 10ms;
        bar.Update(0.4f, "d");
    }
    EXPECT_EQ(Redraws(out.str()), 1);
    clock.now += 10ms;
    bar.Update(0.5f, "e");
    EXPECT_EQ(Redraws(out.str()), 2);

    bar.Update(0.6f, "last");
    bar.Finish();
    // Finish draws the pending 60% line once, and a repeated call adds nothing.
    bar.Finish();
    EXPECT_EQ(Redraws(out.str()), 3);
    EXPECT_TRUE(out.str().ends_with(" 60% last\n"));
}

TEST(ProgressBar, DrawsNothingWhenOffOrWhenTheTaskEndsWithinItsDelay)
{
    std::ostringstream quick;
    FakeClock clock;
    {
        ProgressBar bar(DrawingTo(quick, clock, 1000ms));
        bar.Update(1.0f, "quick");
    }
    EXPECT_EQ(quick.str(), "");

    std::ostringstream off;
    {
        ProgressBar::Options options = DrawingTo(off, clock);
        options.draw = false;
        ProgressBar bar(options);
        bar.Update(0.5f, "hidden");
    }
    EXPECT_EQ(off.str(), "");
}

} // namespace
