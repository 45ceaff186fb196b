#include "dsp/Decibels.h"
#include "dsp/MakeUpGain.h"
#include "dsp/OnePole.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
// A follower covers 1 - 1/e of a step in its time constant, with the attack time going up and
// the release time coming down.
TEST (Followers, AttackAndReleaseTimeConstants)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        const AttackRelease times (0.005, 0.080, rate);
        float up = 0.0f, down = 1.0f;
        for (int i = 0; i < (int) std::lround (0.005 * rate); ++i)
            up = times.follow (up, 1.0f);
        for (int i = 0; i < (int) std::lround (0.080 * rate); ++i)
            down = times.follow (down, 0.0f);
        EXPECT_NEAR (up, 1.0 - std::exp (-1.0), 2.0e-3) << rate;
        EXPECT_NEAR (down, std::exp (-1.0), 2.0e-3) << rate;
    }
}

// The ratio-following gain settles on sqrt (reference / power) within its limits, and does not
// move while the reference is at or below 1e-7.
TEST (Followers, PowerRatioGainLimitsAndHolds)
{
    struct Case { float reference, power, lo, hi, settled; };
    for (const auto& c : { Case { 0.04f, 0.01f, 1.0f, 40.0f, 2.0f },
                           Case { 0.5f, 1.0e-6f, 1.0f, 16.0f, 16.0f },
                           Case { 0.01f, 0.04f, 1.0f, 40.0f, 1.0f },
                           Case { 0.01f, 0.04f, 0.1f, 1.0f, 0.5f },
                           Case { 0.01f, 9.0f, 0.1f, 1.0f, 0.1f },
                           Case { 1.0e-7f, 1.0e-9f, 1.0f, 40.0f, 3.0f } })
    {
        const float c300 = onePoleCoefficient (0.3, 48000.0);
        float gain = 3.0f;
        for (int i = 0; i < 48000 * 5; ++i)
            gain = followPowerRatio (gain, c.reference, c.power, c.lo, c.hi, c300);
        // A single-precision 300 ms one-pole comes to rest up to about 0.1 % short of its target.
        EXPECT_NEAR (gain, c.settled, 1.0e-3f * c.settled) << c.reference << " / " << c.power;
    }
}

// The exp/log level conversions stay within a few ulps of 10^(dB/20) and 20 log10 over the range
// the detectors see, and floor silence at -180 dB.
TEST (Followers, DecibelConversionsAgreeWithPowAndLog10)
{
    double worstGain = 0.0, worstDb = 0.0;
    for (double db = -180.0; db <= 60.0; db += 0.01)
    {
        const double exact = std::pow (10.0, db / 20.0);
        worstGain = std::max (worstGain, std::abs (gainFromDb ((float) db) / exact - 1.0));
        const auto level = (float) exact;
        worstDb = std::max (worstDb, std::abs (dbFromLevel (level) - 20.0 * std::log10 ((double) level)));
        worstDb = std::max (worstDb, std::abs (dbFromPower (level * level) - 20.0 * std::log10 ((double) level)));
    }
    std::cout << "[ measured ] worst relative gain error " << worstGain << ", worst level error " << worstDb << " dB\n";
    EXPECT_LT (worstGain, 2.0e-5);
    EXPECT_LT (worstDb, 1.0e-4);
    EXPECT_FLOAT_EQ (dbFromLevel (0.0f), -180.0f);
    EXPECT_FLOAT_EQ (dbFromPower (0.0f), -180.0f);
}
} // namespace
