#include "WorkerPool.h"

#include "LaunchContext.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace fenwold::cuda::detail
{
namespace
{
// Enough tasks per worker to even out blocks of uneven work.
constexpr std::uint64_t tasksPerWorker = 16;
// Workers take the tasks of a large launch a few at a time, so as not to contend for every one.
constexpr std::uint64_t claimsPerWorker = 8;
// How long a helper stays awake without a launch before it sleeps: the launches of one sampling call follow one
// another closely. A launch does not wait for sleeping helpers; they join it once they wake.
constexpr auto awakeFor = std::chrono::microseconds(50);
constexpr int pausesPerClockRead = 64;
// A launch of one block of at most this many threads costs less on the calling thread than the wake of a helper.
constexpr unsigned int inlineBlockThreads = 32;
constexpr int pausesBeforeYielding = 64;

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

bool isOpen(std::uint64_t launch)
{
    return (launch & 1) != 0;
}
} // namespace

WorkerPool::WorkerPool(unsigned int workers, std::function<void()> afterBlocks) : afterBlocks(std::move(afterBlocks))
{
    const unsigned int helperCount = std::max(workers, 1u) - 1;
    helpers.reserve(helperCount);
    for (unsigned int i = 0; i < helperCount; ++i)
    {
        helpers.emplace_back([this] { work(); });
    }
}

WorkerPool::~WorkerPool()
{
    stopping.store(true);
    state.fetch_add(std::uint64_t{2} << helperBits);
    state.notify_all();
    for (std::thread& helper : helpers)
    {
        helper.join();
    }
}

bool WorkerPool::run(const BlockJob& launch)
{
    job = &launch;
    const std::uint64_t blocks = std::uint64_t{launch.grid.x} * launch.grid.y * launch.grid.z;
    threadsPerBlock = launch.block.x * launch.block.y * launch.block.z;
    const std::uint64_t wanted = (size() * tasksPerWorker + blocks - 1) / blocks;
    slicesPerBlock = static_cast<unsigned int>(std::clamp<std::uint64_t>(wanted, 1, threadsPerBlock));
    taskCount = blocks * slicesPerBlock;
    tasksPerClaim = std::max<std::uint64_t>(1, taskCount / (size() * claimsPerWorker));
    nextTask.store(0);
    failed.store(false);
    if (helpers.empty() || (blocks == 1 && threadsPerBlock <= inlineBlockThreads))
    {
        runTasks();
        return !failed.load();
    }
    // Between launches the launch number is even; the next odd one opens the launch to helpers, and the even one
    // after it closes it once no helper takes part any more.
    const std::uint64_t opened = (state.load() >> helperBits) + 1;
    state.store(opened << helperBits, std::memory_order_release);
    state.notify_all();
    runTasks();
    std::uint64_t open = opened << helperBits;
    for (int spins = 0; !state.compare_exchange_weak(open, (opened + 1) << helperBits, std::memory_order_acq_rel);
         ++spins)
    {
        open = opened << helperBits;
        if (spins < pausesBeforeYielding)
        {
            pause();
        }
        else
        {
            std::this_thread::yield();
        }
    }
    job = nullptr;
    return !failed.load();
}

unsigned int WorkerPool::size() const
{
    return static_cast<unsigned int>(helpers.size()) + 1;
}

void WorkerPool::work()
{
    // No launch has been opened before the helpers start.
    std::uint64_t seen = 0;
    for (;;)
    {
        const auto sleepAt = std::chrono::steady_clock::now() + awakeFor;
        bool awake = true;
        for (int spins = 1; !join(seen); ++spins)
        {
            if (stopping.load())
            {
                return;
            }
            if (awake)
            {
                pause();
                awake = spins % pausesPerClockRead != 0 || std::chrono::steady_clock::now() < sleepAt;
                continue;
            }
            const std::uint64_t current = state.load();
            if ((current >> helperBits) == seen)
            {
                state.wait(current);
            }
        }
        runTasks();
        state.fetch_sub(1, std::memory_order_release);
    }
}

// Takes part in a launch opened since the last one seen; false when there is none to take part in.
bool WorkerPool::join(std::uint64_t& seen)
{
    std::uint64_t current = state.load(std::memory_order_acquire);
    while ((current >> helperBits) != seen)
    {
        if (!isOpen(current >> helperBits))
        {
            seen = current >> helperBits;
            return false;
        }
        if (state.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel))
        {
            seen = current >> helperBits;
            return true;
        }
    }
    return false;
}

void WorkerPool::runTasks()
{
    runningKernel = true;
    gridDim = job->grid;
    blockDim = job->block;
    for (std::uint64_t first = nextTask.fetch_add(tasksPerClaim); first < taskCount;
         first = nextTask.fetch_add(tasksPerClaim))
    {
        const std::uint64_t last = std::min(taskCount, first + tasksPerClaim);
        try
        {
            for (std::uint64_t index = first; index < last; ++index)
            {
                runTask(index);
            }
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
    runningTask = index;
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
