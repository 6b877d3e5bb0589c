#pragma once

#include "CudaLayer/Launch.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore>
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

/** Persistent worker threads that run the blocks of one launch at a time. A block is one task; when a launch has
 *  too few blocks to keep every worker busy, each block is cut into runs of its threads, one task each (kernels
 *  that use no barriers or shared memory cannot tell). */
class WorkerPool
{
public:
    /** afterBlocks runs on each worker when it has run its last block of a launch. */
    WorkerPool(unsigned int workers, std::function<void()> afterBlocks);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /** Runs every block and returns when all have run; false when kernel code threw (later blocks are skipped). */
    bool run(const BlockJob& job);
    unsigned int size() const;

private:
    struct Worker
    {
        std::binary_semaphore start{0};
        std::thread thread;
    };

    void work(Worker& self);
    void runBlocks();
    void runTask(std::uint64_t index);

    std::function<void()> afterBlocks;
    std::vector<std::unique_ptr<Worker>> workers;
    const BlockJob* job = nullptr;
    std::uint64_t taskCount = 0;
    unsigned int threadsPerBlock = 1;
    unsigned int slicesPerBlock = 1;
    bool stopping = false;
    std::atomic<std::uint64_t> nextTask{0};
    std::atomic<unsigned int> pending{0};
    std::atomic<bool> failed{false};
    std::binary_semaphore finished{0};
};
} // namespace fenwold::cuda::detail
