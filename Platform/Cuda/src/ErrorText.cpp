/*
 * Turns runtime error codes into their names and into short messages. One constant table holds a
 * row for each known code, and both public functions look the code up through findErrorText() and
 * pick one field of the row it finds. A code without a row gives a fixed fallback text, so callers
 * get a usable string for any value. The table is read and not written, so lookups need no lock
 * and may run on several threads at once.
 */
#include "cuda_runtime_api.h"

#include <algorithm>
#include <iterator>

namespace
{
// One row of the table. The field order matters, because FENWOLD_ERROR fills the fields by
// position. Both strings are literals that live as long as the program, so a caller may keep the
// pointer and must not free it.
struct ErrorText
{
    cudaError_t code;
    const char* name;
    const char* text;
};

// Builds a row from the code and its message; #code turns the enumerator's spelling into the name,
// so the two cannot drift apart. For example, FENWOLD_ERROR(cudaErrorInvalidValue, "invalid
// argument") gives {cudaErrorInvalidValue, "cudaErrorInvalidValue", "invalid argument"}.
#define FENWOLD_ERROR(code, text)                                                                                      \
    {                                                                                                                  \
        code, #code, text                                                                                              \
    }

// A new error code needs one row here to get both its name and its message. Rows may stand in any
// order, but the first match wins, so a second row for the same value would not be found. Being
// constexpr, the table is ready before any dynamic initialisation, and a static constructor
// elsewhere can already ask for a text.
constexpr ErrorText errorTexts[] = {
    FENWOLD_ERROR(cudaSuccess, "no error"),
    FENWOLD_ERROR(cudaErrorMissingConfiguration, "launch configuration missing"),
    FENWOLD_ERROR(cudaErrorMemoryAllocation, "out of device memory"),
    FENWOLD_ERROR(cudaErrorInitializationError, "runtime initialisation failed"),
    FENWOLD_ERROR(cudaErrorLaunchFailure, "kernel failed while running"),
    FENWOLD_ERROR(cudaErrorPriorLaunchFailure, "an earlier launch failed"),
    FENWOLD_ERROR(cudaErrorLaunchTimeout, "kernel ran too long"),
    FENWOLD_ERROR(cudaErrorLaunchOutOfResources, "too few resources for the launch"),
    FENWOLD_ERROR(cudaErrorInvalidDeviceFunction, "no such kernel for the device"),
    FENWOLD_ERROR(cudaErrorInvalidConfiguration, "invalid launch configuration"),
    FENWOLD_ERROR(cudaErrorInvalidDevice, "invalid device ordinal"),
    FENWOLD_ERROR(cudaErrorInvalidValue, "invalid argument"),
    FENWOLD_ERROR(cudaErrorInvalidPitchValue, "invalid pitch"),
    FENWOLD_ERROR(cudaErrorInvalidSymbol, "invalid device symbol"),
    FENWOLD_ERROR(cudaErrorMapBufferObjectFailed, "buffer object could not be mapped"),
    FENWOLD_ERROR(cudaErrorUnmapBufferObjectFailed, "buffer object could not be unmapped"),
    FENWOLD_ERROR(cudaErrorInvalidHostPointer, "invalid host pointer"),
    FENWOLD_ERROR(cudaErrorInvalidDevicePointer, "invalid device pointer"),
    FENWOLD_ERROR(cudaErrorInvalidTexture, "invalid texture"),
    FENWOLD_ERROR(cudaErrorInvalidTextureBinding, "invalid texture binding"),
    FENWOLD_ERROR(cudaErrorInvalidChannelDescriptor, "invalid channel descriptor"),
    FENWOLD_ERROR(cudaErrorInvalidMemcpyDirection, "invalid copy direction"),
    FENWOLD_ERROR(cudaErrorAddressOfConstant, "address of a constant taken"),
    FENWOLD_ERROR(cudaErrorTextureFetchFailed, "texture fetch failed"),
    FENWOLD_ERROR(cudaErrorTextureNotBound, "texture not bound"),
    FENWOLD_ERROR(cudaErrorSynchronizationError, "synchronisation failed"),
    FENWOLD_ERROR(cudaErrorInvalidFilterSetting, "invalid filter setting"),
    FENWOLD_ERROR(cudaErrorInvalidNormSetting, "invalid normalisation setting"),
    FENWOLD_ERROR(cudaErrorMixedDeviceExecution, "mixed device execution"),
    FENWOLD_ERROR(cudaErrorCudartUnloading, "runtime is shutting down"),
    FENWOLD_ERROR(cudaErrorUnknown, "unknown error"),
    FENWOLD_ERROR(cudaErrorNotYetImplemented, "feature not yet implemented"),
    FENWOLD_ERROR(cudaErrorMemoryValueTooLarge, "memory size or pointer too large"),
    FENWOLD_ERROR(cudaErrorInvalidResourceHandle, "invalid resource handle"),
    FENWOLD_ERROR(cudaErrorNotReady, "device not ready"),
    FENWOLD_ERROR(cudaErrorInsufficientDriver, "driver older than the runtime"),
    FENWOLD_ERROR(cudaErrorSetOnActiveProcess, "setting not allowed on an active process"),
    FENWOLD_ERROR(cudaErrorNoDevice, "no CUDA device found"),
    FENWOLD_ERROR(cudaErrorECCUncorrectable, "uncorrectable ECC error"),
    FENWOLD_ERROR(cudaErrorSharedObjectSymbolNotFound, "shared object symbol not found"),
    FENWOLD_ERROR(cudaErrorSharedObjectInitFailed, "shared object initialisation failed"),
    FENWOLD_ERROR(cudaErrorUnsupportedLimit, "limit not supported"),
    FENWOLD_ERROR(cudaErrorDuplicateVariableName, "duplicate global variable name"),
    FENWOLD_ERROR(cudaErrorDuplicateTextureName, "duplicate texture name"),
    FENWOLD_ERROR(cudaErrorDuplicateSurfaceName, "duplicate surface name"),
    FENWOLD_ERROR(cudaErrorDevicesUnavailable, "all devices busy or unavailable"),
    FENWOLD_ERROR(cudaErrorInvalidKernelImage, "invalid kernel image"),
    FENWOLD_ERROR(cudaErrorNoKernelImageForDevice, "no kernel image for the device"),
    FENWOLD_ERROR(cudaErrorIncompatibleDriverContext, "incompatible driver context"),
    FENWOLD_ERROR(cudaErrorPeerAccessAlreadyEnabled, "peer access already enabled"),
    FENWOLD_ERROR(cudaErrorPeerAccessNotEnabled, "peer access not enabled"),
    FENWOLD_ERROR(cudaErrorDeviceAlreadyInUse, "device already in use"),
    FENWOLD_ERROR(cudaErrorProfilerDisabled, "profiler disabled"),
    FENWOLD_ERROR(cudaErrorAssert, "device assertion failed"),
    FENWOLD_ERROR(cudaErrorTooManyPeers, "too many peers"),
    FENWOLD_ERROR(cudaErrorHostMemoryAlreadyRegistered, "host memory already registered"),
    FENWOLD_ERROR(cudaErrorHostMemoryNotRegistered, "host memory not registered"),
    FENWOLD_ERROR(cudaErrorOperatingSystem, "operating system call failed"),
    FENWOLD_ERROR(cudaErrorPeerAccessUnsupported, "peer access not supported"),
    FENWOLD_ERROR(cudaErrorLaunchMaxDepthExceeded, "launch nesting too deep"),
    FENWOLD_ERROR(cudaErrorLaunchFileScopedTex, "file-scoped texture used in a launch"),
    FENWOLD_ERROR(cudaErrorLaunchFileScopedSurf, "file-scoped surface used in a launch"),
    FENWOLD_ERROR(cudaErrorSyncDepthExceeded, "synchronisation nesting too deep"),
    FENWOLD_ERROR(cudaErrorNotPermitted, "operation not permitted"),
    FENWOLD_ERROR(cudaErrorNotSupported, "operation not supported"),
    FENWOLD_ERROR(cudaErrorStartupFailure, "runtime start-up failed"),
    FENWOLD_ERROR(cudaErrorApiFailureBase, "runtime API failure"),
};

#undef FENWOLD_ERROR

// Returns a pointer into errorTexts, or nullptr for a code that has no row; both callers must
// check for that before they read a field.
const ErrorText* findErrorText(cudaError_t error)
{
    // Compares codes one by one instead of using the code as an index, so gaps between the
    // enumerators' values do no harm.
    const auto found = std::find_if(std::begin(errorTexts), std::end(errorTexts),
                                    [error](const ErrorText& entry) { return entry.code == error; });
    // The end pointer is one past the last row and must not be read, hence the change to nullptr.
    return found == std::end(errorTexts) ? nullptr : found;
}

// Shared by both lookups: for an unknown code even the name is this sentence and not an
// identifier.
constexpr const char* unrecognized = "unrecognized error code";
} // namespace

// Gives the message for people to read: cudaErrorNotReady yields "device not ready". The result is
// never null.
const char* cudaGetErrorString(cudaError_t error)
{
    const ErrorText* entry = findErrorText(error);
    return entry ? entry->text : unrecognized;
}

// Gives the enumerator's spelling instead: cudaErrorNotReady yields "cudaErrorNotReady".
const char* cudaGetErrorName(cudaError_t error)
{
    const ErrorText* entry = findErrorText(error);
    return entry ? entry->name : unrecognized;
}
