// Helpers of the random patch records.
#pragma once

#include "CoreMinimal.h"

/** Appends each value's low byte to Low and its high byte to High, in order; neither is cleared first. */
TILLORA_API void SplitShortsToBytes(const TArray<uint16>& Source, TArray<uint8>& Low, TArray<uint8>& High);
