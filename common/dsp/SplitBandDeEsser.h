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

    // The detection of a block, both channels side by side in one register and its state held
    // there: each frame as it arrives (frame), then each run's reduction (reduceRun) once its
    // frames are in, and the state back at the end (store). The band advances every frame, on or
    // off; the envelopes only while on.
    template <int numChannels, int maxRun>
    struct Detection
    {
        static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");

        explicit Detection (SplitBandDeEsser& d) noexcept
            : owner (d), split (d.band), attack (_mm_set1_ps (d.times.attack)), release (_mm_set1_ps (d.times.release)),
              bandE (lanesOf (d.bandEnv)), fullE (lanesOf (d.fullEnv))
        {
        }

        // Frame i of the run. The louder channel's envelopes drive the reduction of both.
        void frame (int i, __m128 v) noexcept
        {
            const __m128 b = split.step (v);
            float* bandOut[2] = { s[0], s[numChannels - 1] };
            storeFramePair<numChannels> (bandOut, i, b);
            if (owner.on)
            {
                bandE = followLanes (bandE, absLanes (b), attack, release);
                fullE = followLanes (fullE, absLanes (v), attack, release);
                const float bandPeak = louderLane<numChannels> (bandE), fullPeak = louderLane<numChannels> (fullE);
                ratio[i] = (bandPeak > 1.0e-9f ? bandPeak : 1.0e-9f) / (fullPeak > 1.0e-9f ? fullPeak : 1.0e-9f);
                ratioDb[i] = ratio[i];
            }
        }

        // The run's frames (x, in place) cut by the reduction; returns its largest (0 while off).
        float reduceRun (float (&x)[numChannels][maxRun], int length) noexcept
        {
            if (! owner.on)
                return 0.0f;

            // Below the onset ratio the excess is negative and the target 0.
            const BandLaw law { owner.onsetRatio, owner.voicing.onsetDb, owner.slope, owner.maxDb };
            return reduceBandByLaw (x, s, ratio, ratioDb, length, law, owner.times, owner.grDb, owner.gain);
        }

        void store() noexcept
        {
            split.storeState (owner.band, numChannels);
            storeLanes (owner.bandEnv, bandE, numChannels);
            storeLanes (owner.fullEnv, fullE, numChannels);
        }

        SplitBandDeEsser& owner;
        SvfLanes split;
        __m128 attack, release, bandE, fullE;
        float s[numChannels][maxRun];
        float ratio[maxRun], ratioDb[maxRun];
    };

    // One run of samples of every channel on its own, in place; returns its largest reduction.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], int length) noexcept
    {
        return detectAndReduceRun (Detection<numChannels, maxRun> (*this), x, length);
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
