#pragma once

#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"
#include "dsp/MakeUpGain.h"
#include "dsp/OnePole.h"
#include "dsp/ReductionRun.h"

namespace bvox
{
// "Control": a soft-knee RMS leveller on the linked mean square of the channels, with a 10 dB
// knee and automatic make-up limited to 1..16 so a quiet take is not pulled up without bound.
// The amount (0..1) lowers the threshold from -10 to -28 dB and raises the ratio from 2 to 3.5.
struct ControlLeveller
{
    static constexpr float onAbove = 0.0005f;
    static constexpr double detectorSeconds = 0.010;
    static constexpr double attackSeconds = 0.015;
    static constexpr double releaseSeconds = 0.250;
    static constexpr float kneeDb = 10.0f;
    static constexpr float maxMakeUp = 16.0f;

    void reset() noexcept;

    // Block constants for the raw amount; resets the state while off.
    void beginBlock (float control, double sampleRate) noexcept;

    // A run of samples of every channel, in place, when on, with each sample's mean square over
    // the channels, which is brought to its value after the leveller. Returns the run's largest
    // reduction.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], float (&meanSquare)[maxRun], int length) noexcept
    {
        // At or below the bottom of the knee the target is 0.
        float target[maxRun], levelDb[maxRun];
        for (int i = 0; i < length; ++i)
        {
            level = smoothTowards (level, meanSquare[i], detector);
            target[i] = level + 1.0e-12f;
            levelDb[i] = target[i];
        }
        dbFromPowerRun (levelDb, length);
        for (int i = 0; i < length; ++i)
            target[i] = target[i] > kneeBottomPower ? kneeReductionDb (levelDb[i] - threshold, slope, kneeDb) : 0.0f;

        const float largest = followReductions (target, length, grTimes, grDb);
        gainsFromReductions (target, length);
        applyWithMakeUp (x, target, meanSquare, length, makeUp, maxMakeUp, makeUpTimes);
        return largest;
    }

    float level = 0.0f; // mean-square detector
    float grDb = 0.0f;
    MakeUpGain makeUp;

    // Block constants.
    float detector = 0.0f;
    AttackRelease grTimes;
    MakeUpGain::Coefficients makeUpTimes { 44100.0 };
    float threshold = 0.0f;
    float slope = 0.0f;
    float kneeBottomPower = 0.0f;
    bool on = false;
};
} // namespace bvox
