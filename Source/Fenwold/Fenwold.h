// The Fenwold game module: the project's primary game module.
#pragma once

#include "CoreMinimal.h"
