#pragma once

// Whole runs of audio made before they play, cut into blocks however a host would, and the
// exact comparison of two runs' outputs: for checks that one way of feeding a processor (hosted
// or not) gives the very same samples as another.

#include "MusicLikeNoise.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace block_runs
{
// `samples` frames of music-like noise at `level` (4 is about +12 dB over full scale).
inline juce::AudioBuffer<float> musicLikeInput (int channels, int samples, double rate, float level, juce::int64 seed = 42)
{
    MusicLikeNoise noise (rate, level, seed);
    juce::AudioBuffer<float> input (channels, samples);
    for (int i = 0; i < samples; ++i)
        for (int ch = 0; ch < channels; ++ch)
            input.setSample (ch, i, noise.next (ch));
    return input;
}

// The output of `input` sent in consecutive blocks of `blockSize` (the last one shorter):
// `process (block, index)` processes each block in place, a view into the returned buffer.
template <typename Process>
juce::AudioBuffer<float> playInBlocks (const juce::AudioBuffer<float>& input, int blockSize, Process&& process)
{
    juce::AudioBuffer<float> output (input);
    const int total = output.getNumSamples();
    int index = 0;
    for (int start = 0; start < total; start += blockSize, ++index)
    {
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start,
                                        juce::jmin (blockSize, total - start));
        process (block, index);
    }
    return output;
}

// Where and by how much two outputs of the same length differ, from sample `from` on, and
// where the first one is not finite; printable for a failure message.
struct OutputDifference
{
    int firstDifferent = -1;
    int differing = 0;
    float largest = 0.0f;
    int firstNotFinite = -1;
    int notFinite = 0;

    bool identical() const { return differing == 0; }
    bool finite() const { return notFinite == 0; }

    std::string describe() const
    {
        std::ostringstream text;
        if (identical())
            text << "bit-identical";
        else
            text << differing << " samples differ, the first at " << firstDifferent << ", by up to " << largest;
        if (! finite())
            text << "; " << notFinite << " samples not finite, the first at " << firstNotFinite;
        return text.str();
    }
};

// Sample positions count frames; a sample differs when its bits differ (NaN included).
inline OutputDifference compareOutputs (const juce::AudioBuffer<float>& ours, const juce::AudioBuffer<float>& reference,
                                        int from = 0)
{
    OutputDifference d;
    const int channels = juce::jmin (ours.getNumChannels(), reference.getNumChannels());
    const int samples = juce::jmin (ours.getNumSamples(), reference.getNumSamples());
    for (int i = from; i < samples; ++i)
    {
        bool different = false, notFinite = false;
        for (int ch = 0; ch < channels; ++ch)
        {
            const float a = ours.getSample (ch, i), b = reference.getSample (ch, i);
            notFinite = notFinite || ! std::isfinite (a);
            if (std::memcmp (&a, &b, sizeof (float)) != 0)
            {
                different = true;
                const float gap = std::abs (a - b);
                d.largest = std::isnan (gap) || std::isnan (d.largest) ? std::numeric_limits<float>::quiet_NaN()
                                                                      : juce::jmax (d.largest, gap);
            }
        }
        if (different && d.differing++ == 0)
            d.firstDifferent = i;
        if (notFinite && d.notFinite++ == 0)
            d.firstNotFinite = i;
    }
    if (ours.getNumSamples() != reference.getNumSamples() || ours.getNumChannels() != reference.getNumChannels())
        d.differing += 1; // a length or layout mismatch is never identical
    return d;
}
} // namespace block_runs
