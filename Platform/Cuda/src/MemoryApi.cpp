/*
 * Serves the host's allocate, free, copy and fill calls, each run as the body of a runtimeCall,
 * which holds the device's stream lock and keeps a failure as the thread's last error. Copies and
 * fills check their ranges against the live allocations, then cut large work into jobs for the
 * same workers that run kernels.
 */
#include "RuntimeCall.h"
#include "cuda_runtime_api.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace fenwold::cuda;
using namespace fenwold::cuda::detail;

namespace
{
// Large copies and fills are spread over the workers, as a device's copy engines outrun one host thread.
constexpr std::size_t spreadFrom = std::size_t{1} << 20;
constexpr std::size_t pieceBytes = std::size_t{256} << 10;

/** Runs piece(from, to) over [0, count) in pieces on the workers, or whole on this thread when it is small. */
template <class Piece> void inPieces(Device& gpu, std::size_t count, const Piece& piece)
{
    WorkerPool& workers = gpu.workers();
    // With one worker there are no helpers, so cutting the work up would gain nothing.
    if (count < spreadFrom || workers.size() == 1)
    {
        piece(std::size_t{0}, count);
        return;
    }
    // Rounds up, so that a rest gets a piece of its own: 1 MiB + 1 byte makes 5 pieces, the last
    // of a single byte.
    const auto pieces = static_cast<unsigned int>((count + pieceBytes - 1) / pieceBytes);
    const auto body = [&piece, count]
    {
        // The pool sets blockIdx on the thread that runs the piece, so each piece finds its own
        // range without shared state.
        const std::size_t from = std::size_t{blockIdx.x} * pieceBytes;
        piece(from, std::min(count, from + pieceBytes));
    };
    // run() returns only when all pieces are done, so body can live on this stack and refer to
    // piece.
    workers.run(BlockJob{dim3(pieces), dim3(1), &runBlock<decltype(body)>, &body});
}

// The ranges are half-open: two blocks that only touch, such as [0, 10) and [10, 20), do not
// overlap.
bool overlap(const void* a, const void* b, std::size_t count)
{
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    return x < y + count && y < x + count;
}

/** A device side must lie inside one allocation; a host side that starts inside one must not run past its end. */
bool validSide(const DeviceMemory& memory, const void* pointer, std::size_t count, bool onDevice)
{
    if (onDevice || memory.isDevicePointer(pointer))
    {
        return memory.holds(pointer, count);
    }
    return true;
}

cudaError_t copy(Device& gpu, void* dst, const void* src, std::size_t count, cudaMemcpyKind kind)
{
    if (kind < cudaMemcpyHostToHost || kind > cudaMemcpyDefault)
    {
        return cudaErrorInvalidMemcpyDirection;
    }
    // An empty copy succeeds before the pointers are looked at, so they may be null; the direction
    // must still be valid.
    if (count == 0)
    {
        return cudaSuccess;
    }
    // cudaMemcpyDefault sets neither flag, so validSide() then goes by whether each pointer lies
    // in a live allocation.
    const bool dstOnDevice = kind == cudaMemcpyHostToDevice || kind == cudaMemcpyDeviceToDevice;
    const bool srcOnDevice = kind == cudaMemcpyDeviceToHost || kind == cudaMemcpyDeviceToDevice;
    if (dst == nullptr || src == nullptr || !validSide(gpu.memory, dst, count, dstOnDevice) ||
        !validSide(gpu.memory, src, count, srcOnDevice))
    {
        return cudaErrorInvalidValue;
    }
    // Overlapping ranges are moved on this thread alone: parallel pieces could overwrite source
    // bytes that another piece has yet to read.
    if (overlap(dst, src, count))
    {
        std::memmove(dst, src, count);
    }
    else
    {
        inPieces(gpu, count,
                 [dst, src](std::size_t from, std::size_t to)
                 { std::memcpy(static_cast<char*>(dst) + from, static_cast<const char*>(src) + from, to - from); });
    }
    // A copy is a synchronising call, so the printf output of finished launches comes out here.
    gpu.printfOutput.flush(stdout);
    return cudaSuccess;
}
} // namespace

cudaError_t cudaMalloc(void** devPtr, std::size_t size)
{
    return runtimeCall(RuntimeApi::Malloc, [&](Device& gpu) { return gpu.memory.allocate(devPtr, size); });
}

cudaError_t cudaFree(void* devPtr)
{
    return runtimeCall(RuntimeApi::Free, [&](Device& gpu) { return gpu.memory.release(devPtr); });
}

cudaError_t cudaMemcpy(void* dst, const void* src, std::size_t count, cudaMemcpyKind kind)
{
    return runtimeCall(RuntimeApi::Memcpy, [&](Device& gpu) { return copy(gpu, dst, src, count, kind); });
}

cudaError_t cudaMemset(void* devPtr, int value, std::size_t count)
{
    return runtimeCall(RuntimeApi::Memset,
                       [&](Device& gpu)
                       {
                           if (count == 0)
                           {
                               return cudaSuccess;
                           }
                           // The whole range must lie in one live allocation, so a fill cannot run
                           // from one block into the next.
                           if (!gpu.memory.holds(devPtr, count))
                           {
                               return cudaErrorInvalidValue;
                           }
                           inPieces(gpu, count,
                                    [devPtr, value](std::size_t from, std::size_t to)
                                    { std::memset(static_cast<char*>(devPtr) + from, value, to - from); });
                           return cudaSuccess;
                       });
}
