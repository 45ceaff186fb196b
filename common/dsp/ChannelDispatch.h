#pragma once

#include <type_traits>

// Calls `process` with the number of channels a chain works on (at most the first two) as a
// compile-time constant, so the per-sample loops over the channels unroll.
template <typename Process>
void withProcessedChannels (int numChannels, Process&& process)
{
    if (numChannels >= 2)
        process (std::integral_constant<int, 2>());
    else if (numChannels == 1)
        process (std::integral_constant<int, 1>());
    else
        process (std::integral_constant<int, 0>());
}
