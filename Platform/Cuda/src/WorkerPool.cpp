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

bool WorkerPool::run(const BlockJob& launch)
{
    job = &launch;
    blockCount = std::uint64_t{launch.grid.x} * launch.grid.y * launch.grid.z;
    nextBlock.store(0);
    failed.store(false);
    const auto helpers = static_cast<unsigned int>(std::min<std::uint64_t>(workers.size(), blockCount));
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
    for (std::uint64_t index = nextBlock.fetch_add(1); index < blockCount; index = nextBlock.fetch_add(1))
    {
        try
        {
            runBlock(index);
        }
        catch (...)
        {
            failed.store(true);
            nextBlock.store(blockCount);
        }
    }
    afterBlocks();
    runningKernel = false;
}

void WorkerPool::runBlock(std::uint64_t index)
{
    const dim3 grid = job->grid;
    blockIdx = uint3{static_cast<unsigned int>(index % grid.x), static_cast<unsigned int>(index / grid.x % grid.y),
                     static_cast<unsigned int>(index / grid.x / grid.y)};
    job->runBlock(job->kernel);
}
} // namespace fenwold::cuda::detail
