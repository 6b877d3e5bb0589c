/*
 * Sends printf and malloc calls to the device's buffer and heap when the calling thread runs
 * kernel code, and to the C library otherwise. The thread-local runningKernel makes that choice
 * for each call.
 */
#include "CudaLayer/DeviceRuntime.h"
#include "Device.h"
#include "LaunchContext.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace fenwold::cuda::detail;

namespace
{
int bufferDevicePrintf(const char* format, std::va_list arguments)
{
    std::va_list again;
    // The first vsnprintf uses up arguments, so a second pass needs this copy.
    va_copy(again, arguments);
    char text[512];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    // The terminating null takes one byte: 511 characters fit in text, while 512 take the longer
    // path.
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof text)
    {
        device().printfOutput.append(std::string_view(text, static_cast<std::size_t>(length)), runningTask);
    }
    else if (length >= 0)
    {
        std::string longText(static_cast<std::size_t>(length), '\0');
        std::vsnprintf(longText.data(), longText.size() + 1, format, again);
        device().printfOutput.append(longText, runningTask);
    }
    va_end(again);
    return length;
}
} // namespace

int cudaLayerPrintf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // Kernel output waits in the buffer, filed under runningTask; host output is printed at once.
    const int length = runningKernel ? bufferDevicePrintf(format, arguments) : std::vprintf(format, arguments);
    va_end(arguments);
    return length;
}

void* cudaLayerMalloc(std::size_t size)
{
    return runningKernel ? device().heap.allocate(size) : std::malloc(size);
}
