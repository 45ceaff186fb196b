#pragma once

#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"
#include "dsp/Lanes.h"
#include "dsp/OnePole.h"
#include <juce_core/juce_core.h>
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
        const AttackRelease envTimes (envAttackSeconds, envReleaseSeconds, sampleRate);
        envAttack = _mm_set1_ps (envTimes.attack);
        envRelease = _mm_set1_ps (envTimes.release);
        grTimes = AttackRelease (grAttackSeconds, grReleaseSeconds, sampleRate);
        gain = gainFromDb (-grDb);
    }

    // Per-sample steps for a caller that works a run in passes (the logarithms and exponentials
    // of a run in one go between them).

    // The band's envelopes, both channels in lanes (`envelopes`, loaded from env for the run), step
    // towards the band's magnitude; returns the louder channel's envelope, the detector level.
    template <int Channels>
    float followEnvelopes (__m128& envelopes, __m128 band) const noexcept
    {
        envelopes = followLanes (envelopes, absLanes (band), envAttack, envRelease);
        return louderLane<Channels> (envelopes);
    }

    // The reduction follows the 4:1 slope above the threshold for a detector level in dB.
    float followReduction (float levelDb) noexcept
    {
        grDb = grTimes.follow (grDb, kneeReductionDb (levelDb - threshold, slope, 0.0f));
        return grDb;
    }

    // A run's reductions from its detector levels (`level`, overwritten), as gains in gains[1] to
    // gains[length], with gains[0] the gain of the sample before the run; the run's largest
    // reduction is returned. Both arrays reach to a multiple of four past their first entry used.
    float reductionRun (float* level, float* gains, int length) noexcept
    {
        dbFromLevelRun (level, length);
        float largest = 0.0f;
        for (int i = 0; i < length; ++i)
        {
            gains[i + 1] = followReduction (level[i]);
            largest = juce::jmax (largest, gains[i + 1]);
        }
        finishReductions (gains, length);
        return largest;
    }

    // The last step of reductionRun for a caller that followed the reductions itself: the
    // reductions in gains[1] to gains[length] become gains, behind the previous run's last.
    void finishReductions (float* gains, int length) noexcept
    {
        gainFromReductionRun (gains + 1, length);
        gains[0] = gain;
        gain = gains[length];
    }

    // The band's share of a frame turned down: the last channel by its own sample's gain, the one
    // before it by the previous sample's (the linked detector is complete only at the last
    // channel). `gains` points at the previous sample's gain, followed by this sample's.
    template <int Channels>
    static __m128 apply (__m128 x, __m128 band, const float* gains) noexcept
    {
        __m128 g;
        if constexpr (Channels == 2)
            g = loadPair (gains);
        else
            g = _mm_load_ss (gains + 1);
        return _mm_add_ps (x, _mm_mul_ps (_mm_sub_ps (g, _mm_set1_ps (1.0f)), band));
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
    __m128 envAttack = _mm_setzero_ps(), envRelease = _mm_setzero_ps();
    AttackRelease grTimes;
    float threshold = 0.0f;
    float gain = 1.0f;
    bool on = false;
};
} // namespace bbass
