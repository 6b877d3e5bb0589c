// CUDA's built-in vector types, laid out as on the device so that records copy unchanged.
// [x] float2, float4, uint3, dim3 (with its conversions to and from uint3)
// [ ] the other vector types (int2, double2, char4, ...)
#pragma once

#include "host_defines.h"

struct alignas(8) float2
{
    float x, y;
};

struct alignas(16) float4
{
    float x, y, z, w;
};

struct uint3
{
    unsigned int x, y, z;
};

struct dim3
{
    unsigned int x, y, z;

    constexpr dim3(unsigned int vx = 1, unsigned int vy = 1, unsigned int vz = 1) : x(vx), y(vy), z(vz) {}
    constexpr dim3(uint3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator uint3() const { return uint3{x, y, z}; }
};

static_assert(sizeof(float2) == 8 && alignof(float2) == 8);
static_assert(sizeof(float4) == 16 && alignof(float4) == 16);
static_assert(sizeof(uint3) == 12 && sizeof(dim3) == 12);
