#include "DrumTabs.h"

#include <cstddef>

namespace braxo
{
namespace
{
    int tabPosition (int drum) noexcept
    {
        constexpr int snareBottom = 2, snareTab = 1;

        if (drum == snareBottom)
            return snareTab;

        for (int p = 0; p < (int) tabDrums.size(); ++p)
            if (tabDrums[(std::size_t) p] == drum)
                return p;

        return 0;
    }
} // namespace

int stepDrum (int drum, int step) noexcept
{
    constexpr auto count = (long long) tabDrums.size();
    // Widened so that a step near the integer limits cannot overflow.
    const auto q = (((long long) tabPosition (drum) + step) % count + count) % count;
    return tabDrums[(std::size_t) q];
}
} // namespace braxo
