// The Windows C run time's pseudo-random generator, shared by the whole program.
//
// [x] rand, srand: rand() returns 15 bits (0 to RAND_MAX = 32767) from the run time's linear congruential
//     generator, state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF, first seed 1
// [ ] rand_s, random, rand_r (left as the C library has them)
//
// rand and srand are defined by this layer at link level and take the place of the C library's own for every
// caller in the program. The state is one process-wide value, updated atomically: unlike the Windows run time,
// which keeps one state per thread, srand on one thread reseeds the draws of every thread.
#pragma once

#include <cstdlib>

#undef RAND_MAX
#define RAND_MAX 0x7fff
