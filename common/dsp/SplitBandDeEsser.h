#pragma once

#include "ReductionRun.h"
#include "Decibels.h"
#include "OnePole.h"
#include "SvfLanes.h"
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

    // A run of samples of every channel, in place; the band advances every sample, on or off.
    // Returns the run's largest reduction in dB (0 while off). The passes are split so that the
    // logarithms of the run are taken four at a time between the followers.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], int length) noexcept
    {
        static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");
        float s[numChannels][maxRun];
        if (! on)
        {
            stepRunInLanes (band, x, s, length);
            return 0.0f;
        }

        // The band split and both envelopes in one pass, both channels of each side by side in one
        // register, so the three followers' latencies overlap. The louder channel's envelopes
        // drive the reduction of both.
        SvfLanes split (band);
        const float* fullIn[2] = { x[0], x[numChannels - 1] };
        float* bandOut[2] = { s[0], s[numChannels - 1] };
        const __m128 attack = _mm_set1_ps (times.attack), release = _mm_set1_ps (times.release);
        __m128 bandE = lanesOf (bandEnv), fullE = lanesOf (fullEnv);
        float ratio[maxRun], ratioDb[maxRun];
        for (int i = 0; i < length; ++i)
        {
            const __m128 v = framePair<numChannels> (fullIn, i);
            const __m128 b = split.step (v);
            storeFramePair<numChannels> (bandOut, i, b);
            bandE = followLanes (bandE, absLanes (b), attack, release);
            fullE = followLanes (fullE, absLanes (v), attack, release);
            const float bandPeak = louderLane<numChannels> (bandE), fullPeak = louderLane<numChannels> (fullE);
            ratio[i] = (bandPeak > 1.0e-9f ? bandPeak : 1.0e-9f) / (fullPeak > 1.0e-9f ? fullPeak : 1.0e-9f);
            ratioDb[i] = ratio[i];
        }
        split.storeState (band, numChannels);
        storeLanes (bandEnv, bandE, numChannels);
        storeLanes (fullEnv, fullE, numChannels);

        // Below the onset ratio the excess is negative and the target 0.
        dbFromLevelRun (ratioDb, length);
        float target[maxRun];
        for (int i = 0; i < length; ++i)
        {
            const float r = (ratioDb[i] + voicing.onsetDb) * slope;
            target[i] = ratio[i] > onsetRatio ? (r < 0.0f ? 0.0f : (r < maxDb ? r : maxDb)) : 0.0f;
        }

        return applyBandReduction (x, s, target, length, times, grDb, gain);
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
