#pragma once

#include "Decibels.h"
#include "OnePole.h"
#include "SvfStage.h"
#include <cmath>

// A dynamic cut of one band that acts only while the band stands out of the whole signal: the
// vocals' de-esser and the guitars' de-harsh. The band (a filter stage its owner loads) is split
// off each channel and reduced by the gain reduction of the previous sample. Peak envelopes of
// the band and of the whole signal, linked across the channels by the louder one, set the target
// from how far the band comes within `onsetDb` of the whole signal or above it.
struct SplitBandDeEsser
{
    static constexpr float onAbove = 0.0005f;

    struct Voicing
    {
        double attackSeconds;  // envelopes and gain reduction alike
        double releaseSeconds;
        float onsetDb;         // the band acts once it comes within this of the whole signal
        float slopeBase;       // dB of reduction per dB of excess: slopeBase + slopePerAmount x amount
        float slopePerAmount;
        float maxDbPerAmount;  // the reduction never exceeds this x amount
    };

    explicit SplitBandDeEsser (const Voicing& v) noexcept;

    // Takes the band stage to the rate and clears it, the envelopes and the reduction; the owner
    // loads the band's shape afterwards.
    void prepare (double sampleRate) noexcept;

    // Block constants for the raw amount (0..1); the section is off at or below 0.0005.
    void beginBlock (float amount, double sampleRate) noexcept;

    // One channel's sample: the band advances every sample, on or off.
    float process (float x, int channel) noexcept
    {
        const float s = band.step (x, channel);
        if (! on)
            return x;

        bandEnv[channel] = times.follow (bandEnv[channel], std::abs (s));
        fullEnv[channel] = times.follow (fullEnv[channel], std::abs (x));
        return x + (gain - 1.0f) * s;
    }

    // After every channel of a sample: the new gain reduction in dB (0 while off).
    float update (int numChannels) noexcept
    {
        if (! on)
            return 0.0f;

        float bandPeak = bandEnv[0], fullPeak = fullEnv[0];
        if (numChannels > 1)
        {
            bandPeak = bandPeak > bandEnv[1] ? bandPeak : bandEnv[1];
            fullPeak = fullPeak > fullEnv[1] ? fullPeak : fullEnv[1];
        }

        // Below the onset ratio the excess is negative and the target 0: no logarithm needed.
        const float ratio = (bandPeak > 1.0e-9f ? bandPeak : 1.0e-9f) / (fullPeak > 1.0e-9f ? fullPeak : 1.0e-9f);
        float target = 0.0f;
        if (ratio > onsetRatio)
        {
            const float r = (dbFromLevel (ratio) + voicing.onsetDb) * slope;
            target = r < 0.0f ? 0.0f : (r < maxDb ? r : maxDb);
        }

        grDb = times.follow (grDb, target);
        gain = gainFromDb (-grDb);
        return grDb;
    }

    SvfStage band;
    float bandEnv[2] = { 0.0f, 0.0f };
    float fullEnv[2] = { 0.0f, 0.0f };
    float grDb = 0.0f;

    Voicing voicing;
    float onsetRatio = 0.0f;

    // Block constants.
    AttackRelease times;
    float slope = 0.0f;
    float maxDb = 0.0f;
    float gain = 1.0f;
    bool on = false;
};
