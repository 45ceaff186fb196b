#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>
#include <vector>

namespace drumtest
{
// Runs `numSamples` of a signal through `process` in blocks of at most `blockSize`, the same
// source on every channel; returns the output of channel 0.
inline std::vector<float> runSignal (int channels, int numSamples, int blockSize,
                                     const std::function<float (int)>& source,
                                     const std::function<void (juce::AudioBuffer<float>&)>& process)
{
    std::vector<float> out;
    out.reserve ((size_t) numSamples);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int n = juce::jmin (blockSize, numSamples - start);
        buffer.setSize (channels, n, false, false, true);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, source (start + i));
        process (buffer);
        for (int i = 0; i < n; ++i)
            out.push_back (buffer.getSample (0, i));
    }
    return out;
}
} // namespace drumtest
