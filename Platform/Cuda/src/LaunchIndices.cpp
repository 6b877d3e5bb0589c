/*
 * Defines each thread's own launch indices and sizes, starting as a one-thread launch.
 */
#include "device_launch_parameters.h"

thread_local constinit uint3 threadIdx{0, 0, 0};
thread_local constinit uint3 blockIdx{0, 0, 0};
thread_local constinit dim3 blockDim{1, 1, 1};
thread_local constinit dim3 gridDim{1, 1, 1};
