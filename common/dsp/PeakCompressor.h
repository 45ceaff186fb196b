#pragma once

#include "Decibels.h"
#include "KneeCurve.h"
#include "MakeUpGain.h"
#include "OnePole.h"
#include "ReductionRun.h"

// Full-band, stereo-linked compressor at the end of the bass and guitars chains: a peak detector
// in dB (0.5 ms attack, 40 ms release), a 6 dB soft knee, a smoothed gain reduction and automatic
// make-up within 1..40. The amount (0..1) sets the threshold to -30 x amount dB and the ratio to
// 4 x amount + 2; the section is off at or below 0.0005 and then stays reset.
struct PeakCompressor
{
    static constexpr float onAbove = 0.0005f;
    static constexpr double detectorAttackSeconds = 0.0005;
    static constexpr double detectorReleaseSeconds = 0.040;
    static constexpr float kneeDb = 6.0f;
    static constexpr float maxMakeUp = 40.0f;
    static constexpr float resetLevelDb = -120.0f;

    // The times of the gain reduction's own follower.
    PeakCompressor (double grAttackSeconds, double grReleaseSeconds) noexcept
        : grAttack (grAttackSeconds), grRelease (grReleaseSeconds)
    {
    }

    void reset() noexcept;

    // Block constants for the raw amount; resets the state while off.
    void beginBlock (float amount, double sampleRate) noexcept;

    // One sample, when on: the largest magnitude over the channels and the sum of their squares;
    // returns the gain to multiply every channel by (reduction times make-up).
    float process (float peak, float sumOfSquares) noexcept
    {
        levelDb = detector.follow (levelDb, dbFromLevel (peak));
        grDb = grTimes.follow (grDb, kneeReductionDb (levelDb - threshold, slope, kneeDb));
        const float g = gainFromDb (-grDb);
        makeUp.update (sumOfSquares, sumOfSquares * (g * g), maxMakeUp, makeUpTimes);
        return g * makeUp.gain;
    }

    // One sample's detector and reduction from the level of its peak in dB; returns the reduction
    // in dB (for a caller that runs its own passes around it).
    float followLevel (float peakDb) noexcept
    {
        levelDb = detector.follow (levelDb, peakDb);
        grDb = grTimes.follow (grDb, kneeReductionDb (levelDb - threshold, slope, kneeDb));
        return grDb;
    }

    // The same over a run of samples of every channel, in place, when on; returns the run's
    // largest reduction.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], int length) noexcept
    {
        float level[maxRun], sumOfSquares[maxRun];
        for (int i = 0; i < length; ++i)
        {
            float peak = 0.0f, q = 0.0f;
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const float a = std::abs (x[ch][i]);
                peak = peak < a ? a : peak;
                q += x[ch][i] * x[ch][i];
            }
            level[i] = peak;
            sumOfSquares[i] = q;
        }

        static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");
        dbFromLevelRun (level, length);

        // The detector and the reduction follow each other sample by sample in one pass, so their
        // two followers run side by side.
        float largest = 0.0f;
        for (int i = 0; i < length; ++i)
        {
            level[i] = followLevel (level[i]);
            largest = level[i] > largest ? level[i] : largest;
        }

        gainsFromReductions (level, length);
        applyWithMakeUp (x, level, sumOfSquares, length, makeUp, maxMakeUp, makeUpTimes);
        return largest;
    }

    double grAttack, grRelease;

    float levelDb = resetLevelDb;
    float grDb = 0.0f;
    MakeUpGain makeUp;

    // Block constants.
    AttackRelease detector, grTimes;
    MakeUpGain::Coefficients makeUpTimes { 44100.0 };
    float threshold = 0.0f;
    float slope = 0.0f;
    bool on = false;
};
