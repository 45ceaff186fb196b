#pragma once

#include "dsp/ReductionRun.h"
#include "dsp/Decibels.h"
#include "dsp/OnePole.h"
#include "dsp/SvfLanes.h"
#include "dsp/SvfStage.h"
#include <cmath>

namespace bgtr
{
// Chug control: a split-band compressor on the band below 220 Hz that tames palm-mute boom. The
// band's peak envelope, linked across the channels, drives a gain reduction of at most 12 dB
// that is taken off the band alone, one sample late. The amount (0..1) lowers the threshold
// from -8 to -24 dB and steepens the slope from 0.5 to 0.75 dB per dB.
struct ChugControl
{
    static constexpr float onAbove = 0.0005f;
    static constexpr float bandHz = 220.0f;
    static constexpr float maxReductionDb = 12.0f;
    static constexpr double envelopeAttackSeconds = 0.0005;
    static constexpr double envelopeReleaseSeconds = 0.040;
    static constexpr double attackSeconds = 0.003;
    static constexpr double releaseSeconds = 0.090;

    void prepare (double sampleRate) noexcept;

    // Block constants for the raw amount; the reduction is held at 0 while off.
    void beginBlock (float chug, double sampleRate) noexcept;

    // A run of samples of every channel, in place; the band advances every sample, on or off.
    // Returns the run's largest reduction in dB (0 while off).
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], int length) noexcept
    {
        static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");
        float c[numChannels][maxRun];
        if (! on)
        {
            stepRunInLanes (band, x, c, length);
            return 0.0f;
        }

        // The band split and its envelope in one pass, both channels of each side by side in one
        // register, so the two followers' latencies overlap. The louder channel's envelope drives
        // the reduction of both.
        SvfLanes split (band);
        const float* in[2] = { x[0], x[numChannels - 1] };
        float* bandOut[2] = { c[0], c[numChannels - 1] };
        const __m128 attack = _mm_set1_ps (envelopeTimes.attack), release = _mm_set1_ps (envelopeTimes.release);
        __m128 envelopes = lanesOf (env);
        float peak[maxRun], peakDb[maxRun];
        for (int i = 0; i < length; ++i)
        {
            const __m128 b = split.step (framePair<numChannels> (in, i));
            storeFramePair<numChannels> (bandOut, i, b);
            envelopes = followLanes (envelopes, absLanes (b), attack, release);
            peak[i] = louderLane<numChannels> (envelopes);
            peakDb[i] = peak[i];
        }
        split.storeState (band, numChannels);
        storeLanes (env, envelopes, numChannels);

        // At or below the threshold the target is 0.
        dbFromLevelRun (peakDb, length);
        float target[maxRun];
        for (int i = 0; i < length; ++i)
        {
            const float t = (peakDb[i] - threshold) * slope;
            target[i] = peak[i] > thresholdLevel ? (t < 0.0f ? 0.0f : (t < maxReductionDb ? t : maxReductionDb)) : 0.0f;
        }

        return applyBandReduction (x, c, target, length, grTimes, grDb, gain);
    }

    SvfStage band;
    float env[2] = { 0.0f, 0.0f };
    float grDb = 0.0f;

    // Block constants.
    AttackRelease envelopeTimes, grTimes;
    float threshold = 0.0f;
    float thresholdLevel = 0.0f;
    float slope = 0.0f;
    float gain = 1.0f;
    bool on = false;
};
} // namespace bgtr
