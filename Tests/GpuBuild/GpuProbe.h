#pragma once

/**
 * Selects device 0, lets a kernel draw a random point per thread into nodes on the device heap, and copies the points
 * back: x then y of each of count threads into outXY. Every runtime call is checked; a failed one writes its
 * "GPUassert" line and throws thrust::system_error.
 */
void RunGpuProbe(float* outXY, int count);
