#include "dsp/MeterSlots.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
TEST (MeterSlots, TakeYieldsTheLargestRaiseSinceThePreviousTake)
{
    std::atomic<float> slot { 0.0f };
    EXPECT_EQ (takeMeter (slot), 0.0f); // nothing raised

    raiseMeter (slot, 0.5f);
    raiseMeter (slot, 0.8f);
    raiseMeter (slot, 0.3f);
    EXPECT_EQ (takeMeter (slot), 0.8f);
    EXPECT_EQ (takeMeter (slot), 0.0f);

    for (float ignored : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
        raiseMeter (slot, ignored);
    EXPECT_EQ (takeMeter (slot), 0.0f);
}

// One thread raises a known sequence, another takes as fast as it can. Every take must be the
// maximum of exactly the raises that landed since the previous take: no value lost, none twice.
TEST (MeterSlots, ConcurrentRaisesAndTakesLoseNothing)
{
    constexpr int rounds = 200000;
    std::atomic<float> slot { 0.0f };
    std::atomic<bool> done { false };

    std::vector<float> taken;
    taken.reserve (rounds);

    std::thread taker ([&] {
        while (! done.load())
            if (const auto v = takeMeter (slot); v > 0.0f)
                taken.push_back (v);
        if (const auto v = takeMeter (slot); v > 0.0f)
            taken.push_back (v);
    });

    for (int i = 1; i <= rounds; ++i)
        raiseMeter (slot, (float) i);
    done = true;
    taker.join();

    ASSERT_FALSE (taken.empty());
    // Raises grow monotonically, so each take is the newest raise at that moment: strictly
    // increasing, and the final value is never lost.
    for (size_t i = 1; i < taken.size(); ++i)
        ASSERT_LT (taken[i - 1], taken[i]) << "take " << i;
    EXPECT_EQ (taken.back(), (float) rounds);
}
} // namespace
