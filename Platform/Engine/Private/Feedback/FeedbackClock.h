// The clock of slow tasks and feedback updates, which tests replace.
#pragma once

namespace fenwold::engine
{

/** Seconds on the steady clock, or the test clock's reading while one is set. */
double Seconds();
/** Reads *Now instead of the steady clock; null restores the steady clock. */
void SetTestClock(const double* Now);

} // namespace fenwold::engine
