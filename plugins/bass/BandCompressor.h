#pragma once

#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"
#include "dsp/OnePole.h"
#include <cmath>

namespace bbass
{
// A 4:1 hard-knee compressor acting on one band of the signal: the band's share of each sample
// is turned down by the gain reduction, the rest passes. Peak envelopes per channel, linked by
// the louder one; the reduction is updated at the last channel of each sample, so the channels
// before it apply the previous sample's.
struct BandCompressor
{
    static constexpr float onAbove = 0.0005f;
    static constexpr float slope = 0.75f;
    static constexpr double envAttackSeconds = 0.002;
    static constexpr double envReleaseSeconds = 0.060;
    static constexpr double grAttackSeconds = 0.012;
    static constexpr double grReleaseSeconds = 0.160;

    void reset() noexcept
    {
        env[0] = env[1] = 0.0f;
        grDb = 0.0f;
    }

    // Block constants for the raw amount (0..1) and the threshold it gives.
    void beginBlock (float amount, float thresholdDb, double sampleRate) noexcept
    {
        on = amount > onAbove;
        threshold = thresholdDb;
        envTimes = AttackRelease (envAttackSeconds, envReleaseSeconds, sampleRate);
        grTimes = AttackRelease (grAttackSeconds, grReleaseSeconds, sampleRate);
        gain = gainFromDb (-grDb);
    }

    // A run of samples, when on: x[ch][i] and its band's share band[ch][i]. Returns the largest
    // reduction reached. The work is split into passes so that the logarithms and exponentials,
    // which do not depend on one another, overlap instead of queueing behind the followers.
    template <int Channels, int MaxRun>
    float processRun (float (&x)[Channels][MaxRun], const float (&band)[Channels][MaxRun], int length) noexcept
    {
        float level[MaxRun], gains[MaxRun];

        for (int i = 0; i < length; ++i)
        {
            float peak = 0.0f;
            for (int ch = 0; ch < Channels; ++ch)
            {
                env[ch] = envTimes.follow (env[ch], std::abs (band[ch][i]));
                peak = ch == 0 || env[ch] > peak ? env[ch] : peak;
            }
            level[i] = peak;
        }

        static_assert (MaxRun % 4 == 0, "runs are worked four samples at a time");
        dbFromLevelRun (level, length);

        float largest = 0.0f;
        for (int i = 0; i < length; ++i)
        {
            grDb = grTimes.follow (grDb, kneeReductionDb (level[i] - threshold, slope, 0.0f));
            gains[i] = grDb;
            largest = grDb > largest ? grDb : largest;
        }

        gainFromReductionRun (gains, length);

        // The last channel applies its own sample's gain, the ones before it the previous one's.
        for (int i = 0; i < length; ++i)
        {
            for (int ch = 0; ch < Channels - 1; ++ch)
                x[ch][i] += ((i > 0 ? gains[i - 1] : gain) - 1.0f) * band[ch][i];
            x[Channels - 1][i] += (gains[i] - 1.0f) * band[Channels - 1][i];
        }

        if (length > 0)
            gain = gains[length - 1];
        return largest;
    }

    // Off, the reduction drops to 0 at the block's end; the envelopes keep their values.
    void endBlock() noexcept
    {
        if (! on)
            grDb = 0.0f;
    }

    float env[2] = { 0.0f, 0.0f };
    float grDb = 0.0f;

    // Block constants.
    AttackRelease envTimes, grTimes;
    float threshold = 0.0f;
    float gain = 1.0f;
    bool on = false;
};
} // namespace bbass
