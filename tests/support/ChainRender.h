#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Running a chain (anything with `process (buffer, settings)` returning three gain reductions)
// over whole signals, as a host would in blocks.
namespace chainrender
{
using Signals = std::vector<std::vector<float>>;

// Processes the channels in place in blocks; returns each block's three results.
template <typename Chain, typename Settings>
std::vector<std::array<float, 3>> render (Chain& chain, Signals& channels, const Settings& settings, int blockSize = 512)
{
    std::vector<float*> pointers;
    for (auto& c : channels)
        pointers.push_back (c.data());

    std::vector<std::array<float, 3>> results;
    const int total = (int) channels[0].size();
    for (int start = 0; start < total; start += blockSize)
    {
        juce::AudioBuffer<float> block (pointers.data(), (int) pointers.size(), start, std::min (blockSize, total - start));
        results.push_back (chain.process (block, settings));
    }
    return results;
}

// The largest of each result over a run of blocks.
inline std::array<float, 3> largest (const std::vector<std::array<float, 3>>& results, size_t first = 0)
{
    std::array<float, 3> m {};
    for (size_t b = first; b < results.size(); ++b)
        for (size_t i = 0; i < 3; ++i)
            m[i] = std::max (m[i], results[b][i]);
    return m;
}

// A freshly prepared chain's impulse response on one channel.
template <typename Chain, typename Settings>
std::vector<float> impulseResponse (Chain& chain, const Settings& settings, int length)
{
    Signals x { std::vector<float> ((size_t) length, 0.0f) };
    x[0][0] = 1.0f;
    render (chain, x, settings);
    return x[0];
}

// Uniform noise of the given peak on each channel, from a fixed seed so failures repeat.
inline Signals noise (int numChannels, int numSamples, float peak, juce::int64 seed)
{
    juce::Random random (seed);
    Signals x ((size_t) numChannels, std::vector<float> ((size_t) numSamples));
    for (auto& c : x)
        for (auto& s : c)
            s = peak * (random.nextFloat() * 2.0f - 1.0f);
    return x;
}

// A raised-cosine fade over the first `length` samples, so a tone starts without a click.
inline std::vector<float> fadedIn (std::vector<float> x, int length)
{
    for (int i = 0; i < length && i < (int) x.size(); ++i)
        x[(size_t) i] *= 0.5f - 0.5f * (float) std::cos (3.141592653589793 * i / length);
    return x;
}
} // namespace chainrender
