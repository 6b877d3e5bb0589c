/*
 * Turns Ctrl-C into a flag that running work can poll while at least one CancelWatch exists. The
 * first watch clears the flag and installs the SIGINT handler, nested watches only raise the
 * count, and the last one puts the earlier handler back unless an interrupt already did.
 */
#include "EngineLayer/CancelSignal.h"

#include <atomic>
#include <csignal>
#include <mutex>

#include <signal.h>

namespace fenwold::engine
{
namespace
{

std::atomic<bool> cancelRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");
std::atomic<bool> handlerInstalled{false};
struct sigaction previousAction;
std::mutex watchMutex;
int activeWatches = 0;

extern "C" void OnInterrupt(int)
{
    // Only lock-free atomics and sigaction are used here, since a signal handler must not take
    // watchMutex.
    cancelRequested.store(true);
    // The next Ctrl-C goes to whoever had it before.
    sigaction(SIGINT, &previousAction, nullptr);
    handlerInstalled.store(false);
}

} // namespace

CancelWatch::CancelWatch()
{
    const std::lock_guard lock(watchMutex);
    if (activeWatches++ > 0)
    {
        return;
    }
    cancelRequested.store(false);
    struct sigaction action
    {
    };
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousAction);
    handlerInstalled.store(true);
}

CancelWatch::~CancelWatch()
{
    const std::lock_guard lock(watchMutex);
    if (--activeWatches > 0)
    {
        return;
    }
    // False when OnInterrupt has already restored the previous action.
    if (handlerInstalled.exchange(false))
    {
        sigaction(SIGINT, &previousAction, nullptr);
    }
}

bool CancelWatch::Requested()
{
    return cancelRequested.load();
}

void CancelWatch::Request()
{
    cancelRequested.store(true);
}

} // namespace fenwold::engine
