#pragma once

#include "BandCompressor.h"
#include "BassSettings.h"
#include "dsp/PeakCompressor.h"
#include "dsp/SvfStage.h"
#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

namespace bbass
{
// Tone and dynamics at the host rate: a four-band EQ (low shelf, low-mid bell, mid bell, bright
// shelf), compressors on the lows and on a band around the low-mid frequency, a sub-bass harmonic
// enhancer and a full-band compressor with automatic make-up. Detectors are stereo-linked.
struct EqDynamics
{
    void prepare (double sampleRate);

    // Advances the EQ ramps by numSamples and reloads the variable filters when any of them moved.
    void updateCoefficients (int numSamples) noexcept;

    // Gain reductions in dB of the low band, low-mid band and main compressors (the block's largest).
    std::array<float, 3> process (juce::AudioBuffer<float>& buffer, const BassSettings& settings);

    using LinearRamp = juce::SmoothedValue<float>;
    using FrequencyRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;

    double sampleRate = 44100.0;
    bool firstBlock = true;
    bool coefficientsDirty = true;

    SvfStage lowStage, lowMidStage, midStage, brightStage;
    SvfStage lowBand, lowMidBand;
    SvfStage enhanceBand, enhanceHighPass, enhanceLowPass;

    LinearRamp lowGainDb, lowMidGainDb, midGainDb, brightGainDb, enhanceAmount;
    FrequencyRamp lowMidFreqHz { 400.0f }, midToneHz { 1000.0f }, lowFreqHz { 100.0f };

    BandCompressor lowComp, lowMidComp;
    float enhanceEnv[2] = { 0.0f, 0.0f };
    PeakCompressor compressor { 0.010, 0.130 };

private:
    // Whether any EQ ramp or the enhance amount still moves, or the filters are due a reload.
    bool rampsMoving() const noexcept;

    // updateCoefficients, telling whether the variable filters were reloaded.
    bool advanceEqRamps (int numSamples) noexcept;

    template <int Channels>
    void render (float* const* data, int numSamples, std::array<float, 3>& result) noexcept;
};
} // namespace bbass
