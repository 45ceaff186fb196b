#pragma once

#include "SvfStage.h"
#include <juce_audio_basics/juce_audio_basics.h>

// Low cut and high cut at the head of a chain: 4th-order Butterworth high-pass and low-pass, each
// two state-variable stages. Cutoffs glide geometrically over 30 ms; a cut whose cutoff sits at
// the end of its range is switched out and its state frozen until it is switched in again.
struct CutFilters
{
    static constexpr float k1 = 1.8477458f;         // damping of the first stage of each cut
    static constexpr float k2 = 0.76534516f;        // damping of the second stage
    static constexpr float lowCutOffBelow = 20.5f;  // the low cut runs above this
    static constexpr float highCutOffAbove = 19999.0f; // the high cut runs below this
    static constexpr int subBlockSize = 16;
    static constexpr double smoothingSeconds = 0.03;
    static constexpr int maxChannels = 2;

    void prepare (double sampleRate);
    void updateCoefficients() noexcept;
    void process (juce::AudioBuffer<float>& buffer, float loCut, float hiCut) noexcept;

    SvfStage loCut1, loCut2;
    SvfStage hiCut1, hiCut2;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> loCutHz { 20.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> hiCutHz { 20000.0f };
    bool firstBlock = true;
};
