#include "PrintfBuffer.h"

namespace fenwold::cuda::detail
{
void PrintfBuffer::append(std::string_view text)
{
    const std::lock_guard lock(mutex);
    if (text.size() <= capacity - pending.size())
    {
        pending.append(text);
    }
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
