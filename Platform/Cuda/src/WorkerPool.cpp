#include "WorkerPool.h"

#include "LaunchContext.h"

#include <algorithm>
#include <utility>

namespace fenwold::cuda::detail
{
WorkerPool::WorkerPool(unsigned int count, std::function<void()> afterBlocks) : afterBlocks(std::move(afterBlocks))
{
    workers.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        auto worker = std::make_unique<Worker>();
        worker->thread = std::thread([this, self = worker.get()] { work(*self); });
        workers.push_back(std::move(worker));
    }
}

WorkerPool::~WorkerPool()
{
    stopping = true;
    for (const auto& worker : workers)
    {
        worker->start.release();
    }
    for (const auto& worker : workers)
    {
        worker->thread.join();
    }
}

namespace
{
// Enough tasks per worker to even out blocks of uneven work.
constexpr std::uint64_t tasksPerWorker = 4;
} // namespace

bool WorkerPool::run(const BlockJob& launch)
{
    job = &launch;
    const std::uint64_t blocks = std::uint64_t{launch.grid.x} * launch.grid.y * launch.grid.z;
    threadsPerBlock = launch.block.x * launch.block.y * launch.block.z;
    const std::uint64_t wanted = (workers.size() * tasksPerWorker + blocks - 1) / blocks;
    slicesPerBlock = static_cast<unsigned int>(std::clamp<std::uint64_t>(wanted, 1, threadsPerBlock));
    taskCount = blocks * slicesPerBlock;
    nextTask.store(0);
    failed.store(false);
    const auto helpers = static_cast<unsigned int>(std::min<std::uint64_t>(workers.size(), taskCount));
    pending.store(helpers);
    for (unsigned int i = 0; i < helpers; ++i)
    {
        workers[i]->start.release();
    }
    finished.acquire();
    job = nullptr;
    return !failed.load();
}

unsigned int WorkerPool::size() const
{
    return static_cast<unsigned int>(workers.size());
}

void WorkerPool::work(Worker& self)
{
    for (;;)
    {
        self.start.acquire();
        if (stopping)
        {
            return;
        }
        runBlocks();
        if (pending.fetch_sub(1) == 1)
        {
            finished.release();
        }
    }
}

void WorkerPool::runBlocks()
{
    runningKernel = true;
    gridDim = job->grid;
    blockDim = job->block;
    for (std::uint64_t index = nextTask.fetch_add(1); index < taskCount; index = nextTask.fetch_add(1))
    {
        try
        {
            runTask(index);
        }
        catch (...)
        {
            failed.store(true);
            nextTask.store(taskCount);
        }
    }
    afterBlocks();
    runningKernel = false;
}

void WorkerPool::runTask(std::uint64_t index)
{
    const dim3 grid = job->grid;
    const std::uint64_t block = index / slicesPerBlock;
    const auto slice = static_cast<unsigned int>(index % slicesPerBlock);
    blockIdx = uint3{static_cast<unsigned int>(block % grid.x), static_cast<unsigned int>(block / grid.x % grid.y),
                     static_cast<unsigned int>(block / grid.x / grid.y)};
    const auto first = static_cast<unsigned int>(std::uint64_t{threadsPerBlock} * slice / slicesPerBlock);
    const auto last = static_cast<unsigned int>(std::uint64_t{threadsPerBlock} * (slice + 1) / slicesPerBlock);
    job->runBlock(job->kernel, first, last);
}
} // namespace fenwold::cuda::detail
