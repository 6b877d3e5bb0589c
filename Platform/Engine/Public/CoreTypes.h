// Engine layer: the basic types every header needs.
// [x] HAL/Platform.h, check macros
// [ ] anything else
#pragma once

#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"
