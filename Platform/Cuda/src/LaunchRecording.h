#pragma once

#include "CudaLayer/Launch.h"

#include <vector>

namespace fenwold::cuda::detail
{
/** The launches recorded while the test hooks' LaunchRecorder lives. */
void startRecording();
void stopRecording();
std::vector<LaunchRecord> recordedLaunches();
} // namespace fenwold::cuda::detail
