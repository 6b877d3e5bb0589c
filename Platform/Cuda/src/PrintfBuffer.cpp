/*
 * Collects the printf text of running kernels and writes it out later. append() files text under
 * its task, endLaunch() moves it to pending in task order, and flush() writes pending; one mutex
 * guards all three.
 */
#include "PrintfBuffer.h"

#include <algorithm>

namespace fenwold::cuda::detail
{
void PrintfBuffer::append(std::string_view text, std::uint64_t task)
{
    const std::lock_guard lock(mutex);
    // pending and launchBytes together never exceed capacity, so the subtraction cannot wrap.
    if (text.size() <= capacity - pending.size() - launchBytes)
    {
        launchOutput.emplace_back(task, text);
        launchBytes += text.size();
    }
}

void PrintfBuffer::endLaunch()
{
    const std::lock_guard lock(mutex);
    // The sort must be stable to keep one task's texts in the order they were printed.
    std::stable_sort(launchOutput.begin(), launchOutput.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [task, text] : launchOutput)
    {
        pending.append(text);
    }
    launchOutput.clear();
    launchBytes = 0;
}

void PrintfBuffer::flush(std::FILE* out)
{
    const std::lock_guard lock(mutex);
    if (!pending.empty())
    {
        std::fwrite(pending.data(), 1, pending.size(), out);
        pending.clear();
    }
}
} // namespace fenwold::cuda::detail
