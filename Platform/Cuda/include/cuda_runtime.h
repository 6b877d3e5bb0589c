// The CUDA runtime header of the CPU build: qualifiers, vector types, built-in indices and the runtime's host API.
// [x] everything of host_defines.h, vector_types.h, vector_functions.h, driver_types.h, cuda_runtime_api.h and
//     device_launch_parameters.h
// [ ] the <<<...>>> launch syntax (the library's launch macro calls the layer's launcher instead)
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host_defines.h"
#include "vector_types.h"
#include "vector_functions.h"
#include "driver_types.h"
#include "cuda_runtime_api.h"
#include "device_launch_parameters.h"
