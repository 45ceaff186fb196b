#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Fills every channel with uniform noise of the given peak, from a fixed seed so failures repeat.
inline void fillNoise (juce::AudioBuffer<float>& buffer, float peak, juce::int64 seed = 1234)
{
    juce::Random random (seed);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, peak * (2.0f * random.nextFloat() - 1.0f));
}

inline bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channel, i) != b.getSample (channel, i))
            return false;
    return true;
}
