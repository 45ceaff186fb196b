#pragma once

#include "ChugControl.h"
#include "GuitarSettings.h"
#include "dsp/PeakCompressor.h"
#include "dsp/SplitBandDeEsser.h"
#include "dsp/ThreeBandEq.h"
#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

namespace bgtr
{
// The guitars' processing core at the host rate, after the cut filters: input gain, a three-band
// EQ (LOW bell or shelf, MID bell, HIGH an 8 kHz shelf or a 3.5 kHz presence bell), chug control
// below 220 Hz, de-harsh around 3.4 kHz and a full-band compressor with automatic make-up.
// Detectors are stereo-linked.
struct GuitarChain
{
    static constexpr float harshHz = 3400.0f;
    static constexpr float harshK = 1.0f / 0.9f;
    static constexpr SplitBandDeEsser::Voicing deHarshVoicing { 0.002, 0.060, 13.0f, 0.6f, 0.6f, 10.0f };
    static constexpr double compressorAttackSeconds = 0.008;
    static constexpr double compressorReleaseSeconds = 0.120;

    // The 8 kHz shelf, or the 3.5 kHz presence bell (Q 0.8).
    static ThreeBandEq::HighShape highShape (bool highPres) noexcept;

    void prepare (double sampleRate);

    // Processes the first two channels in place; returns the block's largest chug, de-harsh and
    // compressor gain reductions in dB (0 for a section that is off).
    std::array<float, 3> process (juce::AudioBuffer<float>& buffer, const GuitarSettings& settings) noexcept;

    double sampleRate = 44100.0;
    bool firstBlock = true;
    ThreeBandEq eq { 120.0f, highShape (false) };
    ChugControl chug;
    SplitBandDeEsser deHarsh { deHarshVoicing };
    PeakCompressor compressor { compressorAttackSeconds, compressorReleaseSeconds };

private:
    template <int numChannels>
    void run (float* const* channels, int numSamples, std::array<float, 3>& result) noexcept;
};
} // namespace bgtr
