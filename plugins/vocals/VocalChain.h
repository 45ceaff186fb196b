#pragma once

#include "ControlLeveller.h"
#include "PushCompressor.h"
#include "VocalsSettings.h"
#include "dsp/SplitBandDeEsser.h"
#include "dsp/ThreeBandEq.h"
#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

namespace bvox
{
// The vocals' processing core at the host rate, after the cut filters: input gain, a three-band
// EQ (LOW bell or shelf, MID bell, HIGH with three characters), a split-band de-esser above
// 5.5 kHz, the "Control" leveller and the "Push" parallel compressor. Detectors are stereo-linked.
struct VocalChain
{
    static constexpr float sibilanceHz = 5500.0f;
    static constexpr float pushOnAbove = 0.0005f;
    static constexpr SplitBandDeEsser::Voicing deEssVoicing { 0.0005, 0.050, 10.0f, 0.6f, 0.8f, 12.0f };

    // AIR (a 10 kHz shelf) for any mode other than 1 (PRESENCE, a 4.5 kHz bell) and 2 (BRIGHT,
    // a 4 kHz shelf).
    static ThreeBandEq::HighShape highShape (int highMode) noexcept;

    void prepare (double sampleRate);

    // Processes the first two channels in place; returns the block's largest de-ess, Control and
    // Push gain reductions in dB (0 for a section that is off).
    std::array<float, 3> process (juce::AudioBuffer<float>& buffer, const VocalsSettings& settings) noexcept;

    double sampleRate = 44100.0;
    bool firstBlock = true;
    ThreeBandEq eq { 200.0f, highShape (0) };
    SplitBandDeEsser deEsser { deEssVoicing };
    ControlLeveller leveller;
    PushCompressor push;
    juce::SmoothedValue<float> pushAmount;

private:
    template <int numChannels>
    void run (float* const* channels, int numSamples, std::array<float, 3>& result) noexcept;
};
} // namespace bvox
