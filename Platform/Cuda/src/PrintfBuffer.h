#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace fenwold::cuda::detail
{
/** Device printf output held until the next synchronising call; each call's text stays whole. */
class PrintfBuffer
{
public:
    static constexpr std::size_t capacity = std::size_t{1} << 20;

    /** Appends the whole text, or nothing when it does not fit. */
    void append(std::string_view text);
    void flush(std::FILE* out);

private:
    std::mutex mutex;
    std::string pending;
};
} // namespace fenwold::cuda::detail
