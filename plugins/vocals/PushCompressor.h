#pragma once

#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"
#include "dsp/MakeUpGain.h"
#include "dsp/OnePole.h"
#include "dsp/ReductionRun.h"

namespace bvox
{
// "Push": a hard-knee parallel compressor. The compressed path is made up to the input's level
// and added to the dry signal by the amount; a level match then keeps the blend from coming out
// louder than its input over 400 ms (and never pulls it down by more than 20 dB).
struct PushCompressor
{
    struct Character
    {
        float thresholdDb;
        float ratio;
        double attackSeconds;
        double releaseSeconds;
    };

    // SMOOTH for any mode other than 1 (PUNCH) and 2 (AGGRO).
    static Character character (int pushMode) noexcept;

    static constexpr double detectorAttackSeconds = 0.0001;
    static constexpr double detectorReleaseSeconds = 0.030;
    static constexpr double shortestTimeSeconds = 0.00001;
    static constexpr float maxMakeUp = 40.0f;
    static constexpr float minLevelMatch = 0.1f;
    static constexpr float maxLevelMatch = 1.0f;
    static constexpr float resetLevelDb = -120.0f;

    void reset() noexcept;

    // Block constants; resets the state while off.
    void beginBlock (bool isOn, int pushMode, double sampleRate) noexcept;

    // A run of samples of every channel, in place, when on, with each sample's mean square over
    // the channels and the ramped amount. Returns the run's largest reduction.
    template <int numChannels, int maxRun>
    float processRun (float (&x)[numChannels][maxRun], const float (&meanSquare)[maxRun], float amount,
                      int length) noexcept
    {
        float level[maxRun];
        for (int i = 0; i < length; ++i)
            level[i] = meanSquare[i];
        dbFromPowerRun (level, length);

        // The detector and the reduction follow each other sample by sample in one pass, so their
        // two followers run side by side.
        float largest = 0.0f;
        for (int i = 0; i < length; ++i)
        {
            levelDb = detector.follow (levelDb, level[i]);
            grDb = grTimes.follow (grDb, kneeReductionDb (levelDb - threshold, slope, 0.0f));
            level[i] = grDb;
            largest = grDb > largest ? grDb : largest;
        }
        gainsFromReductions (level, length);

        for (int i = 0; i < length; ++i)
        {
            const float w = level[i], ms = meanSquare[i];
            makeUp.update (ms, ms * (w * w), maxMakeUp, makeUpTimes);
            const float blend = 1.0f + amount * w * makeUp.gain;
            mixPower = smoothTowards (mixPower, ms * (blend * blend), makeUpTimes.mean);
            levelMatch = followPowerRatio (levelMatch, makeUp.inPower, mixPower, minLevelMatch, maxLevelMatch,
                                           makeUpTimes.gain);
            const float total = blend * levelMatch;
            for (int ch = 0; ch < numChannels; ++ch)
                x[ch][i] *= total;
        }
        return largest;
    }

    float levelDb = resetLevelDb;
    float grDb = 0.0f;
    MakeUpGain makeUp; // its input power is the section's input, its output the compressed path
    float mixPower = 0.0f;
    float levelMatch = 1.0f;

    // Block constants.
    AttackRelease detector, grTimes;
    MakeUpGain::Coefficients makeUpTimes { 44100.0 };
    float threshold = 0.0f;
    float slope = 0.0f;
    bool on = false;
};
} // namespace bvox
