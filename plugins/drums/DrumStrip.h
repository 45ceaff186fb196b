#pragma once

#include "DrumSettings.h"
#include "DrumSvf.h"
#include "dsp/MakeUpGain.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace braxo
{
// The base-rate channel strip: polarity, 4th-order low and high cuts, a mid bell, the tail shaper
// (pulls the low band down while a hit decays, leaving the hit itself alone), the tame stage (a
// dynamic cut of the high band) and a stereo-linked compressor with automatic make-up. The drum
// choice acts only through the time constants.
struct DrumStrip
{
    // Time constants of one drum type, in milliseconds.
    struct DrumTimes
    {
        float tailRelease;
        float compAttack;
        float compRelease;
    };

    // Any value outside the table gives the BUS times.
    static DrumTimes timesFor (int drum) noexcept;

    void prepare (double newSampleRate, int channels);

    // Processes at most two channels in place; returns the block's largest gain reduction in dB.
    float process (juce::AudioBuffer<float>& buffer, const DrumSettings& settings);

    // Advances the filter ramps by numSamples and rebuilds the sections when any of them moved.
    void updateFilters (int numSamples) noexcept;

    using LinearRamp = juce::SmoothedValue<float>;
    using FrequencyRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;

    double sampleRate = 44100.0;
    int numChannels = 2;
    bool firstBlock = true;
    bool coefficientsDirty = true;

    DrumSvf lowCutStage1, lowCutStage2, highCutStage1, highCutStage2, midStage, tailStage, tameStage;

    FrequencyRamp lowCutHz { 20.0f }, highCutHz { 22000.0f }, midFreqHz { 800.0f }, tailFreqHz { 100.0f },
        tameFreqHz { 6000.0f };
    LinearRamp midGainDb, tailAmount, tameAmount;

    float tailFastEnv[2] = { 0.0f, 0.0f };
    float tailSlowEnv[2] = { 0.0f, 0.0f };
    float tameEnv[2] = { 0.0f, 0.0f };
    float compLevelDb = -120.0f;
    float compGr = 0.0f;
    MakeUpGain makeUp; // the mean squares before and after the reduction, and the make-up itself

private:
    // What a block's settings make of the time constants and switches that hold for all of it.
    struct Constants
    {
        float tailAttack, tailFastRelease, tailSlowRelease, tameAttack, tameRelease;
        float threshold, slope, knee, grAttack, grRelease, levelAttack, levelRelease;
        float sign;
        bool compOn;
    };

    // Whether a ramp still moves or the sections are due a rebuild.
    bool rampsMoving() const noexcept;

    // updateFilters, telling whether the sections were rebuilt.
    bool advanceFilters (int numSamples) noexcept;

    template <int Channels>
    float render (float* const* data, int numSamples, const Constants& k) noexcept;
};
} // namespace braxo
