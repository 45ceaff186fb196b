#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The largest absolute sample over the first `numChannels` channels (0 for a buffer flagged clear).
inline float blockPeak (const juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    float peak = 0.0f;
    for (int ch = 0; ch < juce::jmin (numChannels, buffer.getNumChannels()); ++ch)
        peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return peak;
}
