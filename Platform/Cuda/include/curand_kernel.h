// cuRAND's device API for the CPU build: the XORWOW generator (Marsaglia's xorshift with a Weyl counter).
// [x] curandStateXORWOW (48 bytes, as on the device), curandState, curand_init(seed, subsequence, offset, state):
//     subsequence i starts 2^67 x i outputs into the seed's sequence and the offset skips further outputs, both by
//     GF(2) jump matrices; curand(state): the next 32-bit output
// [ ] other generators (MRG32k3a, Philox, Sobol), curand_uniform, curand_normal and the other distributions,
//     skipahead and skipahead_sequence; the seeding is this layer's own (outputs differ from the device library's)
#pragma once

#include "host_defines.h"

struct curandStateXORWOW
{
    unsigned int d;
    unsigned int v[5];
    /** The normal distributions' fields, unused by this layer; they keep the record at the device's size. */
    int boxmuller_flag;
    int boxmuller_flag_double;
    float boxmuller_extra;
    double boxmuller_extra_double;
};
typedef struct curandStateXORWOW curandStateXORWOW_t;
typedef curandStateXORWOW_t curandState_t;
typedef curandStateXORWOW_t curandState;

static_assert(sizeof(curandStateXORWOW) == 48);

/** Weyl counter increment of one output. */
inline constexpr unsigned int curandXorwowWeylStep = 362437;

__host__ __device__ void curand_init(unsigned long long seed, unsigned long long subsequence, unsigned long long offset,
                                     curandStateXORWOW_t* state);

__host__ __device__ inline unsigned int curand(curandStateXORWOW_t* state)
{
    const unsigned int t = state->v[0] ^ (state->v[0] >> 2);
    state->v[0] = state->v[1];
    state->v[1] = state->v[2];
    state->v[2] = state->v[3];
    state->v[3] = state->v[4];
    state->v[4] = (state->v[4] ^ (state->v[4] << 4)) ^ (t ^ (t << 1));
    state->d += curandXorwowWeylStep;
    return state->v[4] + state->d;
}
