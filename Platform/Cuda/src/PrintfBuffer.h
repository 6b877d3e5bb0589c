#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fenwold::cuda::detail
{
/** Device printf output held until the next synchronising call; each call's text stays whole. The output of a launch
 *  is kept in the order its blocks and threads would run one after another, whichever worker ran them. */
class PrintfBuffer
{
public:
    static constexpr std::size_t capacity = std::size_t{1} << 20;

    /** Appends the whole text, or nothing when it does not fit; during a launch, under the task that printed it. */
    void append(std::string_view text, std::uint64_t task);
    /** Appends what the launch printed, task by task. */
    void endLaunch();
    void flush(std::FILE* out);

private:
    std::mutex mutex;
    std::string pending;
    std::vector<std::pair<std::uint64_t, std::string>> launchOutput;
    std::size_t launchBytes = 0;
};
} // namespace fenwold::cuda::detail
