/*
 * Seconds reads the steady clock, or, while SetTestClock has set a pointer, the number it points
 * to at each call.
 */
#include "Feedback/FeedbackClock.h"

#include <chrono>

namespace fenwold::engine
{
namespace
{
const double* TestNow = nullptr;
}

double Seconds()
{
    if (TestNow != nullptr)
    {
        return *TestNow;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SetTestClock(const double* Now)
{
    TestNow = Now;
}

} // namespace fenwold::engine
