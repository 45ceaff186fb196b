#pragma once

#include "dsp/ReductionRun.h"
#include "dsp/Decibels.h"
#include "dsp/OnePole.h"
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
        float c[numChannels][maxRun];
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < length; ++i)
                c[ch][i] = band.step (x[ch][i], ch);

        if (! on)
            return 0.0f;

        // The louder channel's envelope drives the reduction of both.
        float peak[maxRun];
        for (int i = 0; i < length; ++i)
        {
            for (int ch = 0; ch < numChannels; ++ch)
                env[ch] = envelopeTimes.follow (env[ch], std::abs (c[ch][i]));
            peak[i] = numChannels > 1 && env[numChannels - 1] > env[0] ? env[numChannels - 1] : env[0];
        }

        // At or below the threshold the target is 0: no logarithm needed.
        float target[maxRun];
        for (int i = 0; i < length; ++i)
        {
            target[i] = 0.0f;
            if (peak[i] > thresholdLevel)
            {
                const float t = (dbFromLevel (peak[i]) - threshold) * slope;
                target[i] = t < 0.0f ? 0.0f : (t < maxReductionDb ? t : maxReductionDb);
            }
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
