// Constructors of CUDA's vector types.
// [x] make_float2, make_float4, make_uint3
// [ ] make_* of the other vector types
#pragma once

#include "vector_types.h"

constexpr float2 make_float2(float x, float y)
{
    return float2{x, y};
}

constexpr float4 make_float4(float x, float y, float z, float w)
{
    return float4{x, y, z, w};
}

constexpr uint3 make_uint3(unsigned int x, unsigned int y, unsigned int z)
{
    return uint3{x, y, z};
}
