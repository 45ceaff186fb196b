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

    // The detection of a block, both channels side by side in one register and its state held
    // there: each frame as it arrives (frame), then each run's reduction (reduceRun) once its
    // frames are in, and the state back at the end (store). The band advances every frame, on or
    // off; the envelope only while on.
    template <int numChannels, int maxRun>
    struct Detection
    {
        static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");

        explicit Detection (ChugControl& c) noexcept
            : owner (c), split (c.band), attack (_mm_set1_ps (c.envelopeTimes.attack)),
              release (_mm_set1_ps (c.envelopeTimes.release)), envelopes (lanesOf (c.env))
        {
        }

        // Frame i of the run. The louder channel's envelope drives the reduction of both.
        void frame (int i, __m128 v) noexcept
        {
            const __m128 b = split.step (v);
            float* bandOut[2] = { band[0], band[numChannels - 1] };
            storeFramePair<numChannels> (bandOut, i, b);
            if (owner.on)
            {
                envelopes = followLanes (envelopes, absLanes (b), attack, release);
                peak[i] = louderLane<numChannels> (envelopes);
                peakDb[i] = peak[i];
            }
        }

        // The run's frames (x, in place) with the band reduced; returns the largest reduction in
        // dB (0 while off).
        float reduceRun (float (&x)[numChannels][maxRun], int length) noexcept
        {
            if (! owner.on)
                return 0.0f;

            const BandLaw law { owner.thresholdLevel, -owner.threshold, owner.slope, maxReductionDb };
            return reduceBandByLaw (x, band, peak, peakDb, length, law, owner.grTimes, owner.grDb, owner.gain);
        }

        void store() noexcept
        {
            split.storeState (owner.band, numChannels);
            storeLanes (owner.env, envelopes, numChannels);
        }

        ChugControl& owner;
        SvfLanes split;
        __m128 attack, release, envelopes;
        float band[numChannels][maxRun];
        float peak[maxRun], peakDb[maxRun];
    };

    // One run of samples of every channel on its own, in place; returns its largest reduction.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], int length) noexcept
    {
        return detectAndReduceRun (Detection<numChannels, maxRun> (*this), x, length);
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
