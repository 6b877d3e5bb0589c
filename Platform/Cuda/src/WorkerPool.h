#pragma once

#include "CudaLayer/Launch.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace fenwold::cuda::detail
{
struct BlockJob
{
    dim3 grid;
    dim3 block;
    BlockRunner runBlock;
    const void* kernel;
};

/** Runs the blocks of one launch at a time on the calling thread and on persistent helper threads. A block is one
 *  task; when a launch has too few blocks to keep every worker busy, each block is cut into runs of its threads, one
 *  task each (kernels that use no barriers or shared memory cannot tell). Helpers stay awake for a moment after a
 *  launch, so that the launches of a sampling call, which follow one another closely, find them ready; a launch of a
 *  single small block runs on the calling thread alone. */
class WorkerPool
{
public:
    /** workers counts the calling thread: one worker means no helper threads, and blocks run in launch order.
     *  afterBlocks runs on each thread that took part in a launch, once its part is done. */
    WorkerPool(unsigned int workers, std::function<void()> afterBlocks);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /** Runs every block and returns when all have run; false when kernel code threw (later blocks are skipped). */
    bool run(const BlockJob& job);
    unsigned int size() const;

private:
    // The launch state in one word: the launch number above, the helpers taking part in it below.
    static constexpr std::uint64_t helperBits = 16;

    void work();
    bool join(std::uint64_t& seen);
    void runTasks();
    void runTask(std::uint64_t index);

    std::function<void()> afterBlocks;
    std::vector<std::thread> helpers;
    const BlockJob* job = nullptr;
    std::uint64_t taskCount = 0;
    std::uint64_t tasksPerClaim = 1;
    unsigned int threadsPerBlock = 1;
    unsigned int slicesPerBlock = 1;
    // Each on a cache line of its own: the helpers wait on state while workers take tasks.
    alignas(64) std::atomic<std::uint64_t> state{0};
    alignas(64) std::atomic<std::uint64_t> nextTask{0};
    alignas(64) std::atomic<bool> failed{false};
    std::atomic<bool> stopping{false};
};
} // namespace fenwold::cuda::detail
