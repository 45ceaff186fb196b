#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <vector>

// Delays a buffer by a whole number of samples. Used when the host bypasses a module: the dry
// signal must arrive as late as the processed one would, or a bypassed track plays early.
struct LatencyDelay
{
    void prepare (int numChannels, int maxDelay)
    {
        size = juce::nextPowerOfTwo (juce::jmax (1, maxDelay) + 1);
        lines.assign ((size_t) juce::jmax (1, numChannels), std::vector<float> ((size_t) size, 0.0f));
        writeIndex = 0;
    }

    // Bypassed: writes the block into the line and replaces it by what went in `delay` samples
    // before.
    void process (juce::AudioBuffer<float>& buffer, int delay) noexcept
    {
        const int channels = juce::jmin (buffer.getNumChannels(), (int) lines.size());
        if (channels == 0 || size == 0)
            return; // never prepared: pass the audio through untouched

        delay = juce::jlimit (0, size - 1, delay);
        const int mask = size - 1;
        const int n = buffer.getNumSamples();

        for (int ch = 0; ch < channels; ++ch)
        {
            auto* data = buffer.getWritePointer (ch);
            auto& line = lines[(size_t) ch];
            int w = writeIndex;
            for (int i = 0; i < n; ++i)
            {
                line[(size_t) w] = data[i];
                data[i] = line[(size_t) ((w - delay) & mask)];
                w = (w + 1) & mask;
            }
        }
        writeIndex = (writeIndex + n) & mask;
    }

    // Processed: only writes the block, so the line always follows the input.
    void push (const juce::AudioBuffer<float>& buffer) noexcept
    {
        const int channels = juce::jmin (buffer.getNumChannels(), (int) lines.size());
        if (channels == 0 || size == 0)
            return;

        const int mask = size - 1;
        const int n = buffer.getNumSamples();

        // Only the last `size` samples can ever be read back; they go in as at most two copies,
        // one up to the end of the line and one from its start.
        const int skipped = juce::jmax (0, n - size);
        const int kept = n - skipped;
        const int start = (writeIndex + skipped) & mask;
        const int first = juce::jmin (kept, size - start);

        for (int ch = 0; ch < channels; ++ch)
        {
            const auto* data = buffer.getReadPointer (ch) + skipped;
            auto* line = lines[(size_t) ch].data();
            std::copy (data, data + first, line + start);
            std::copy (data + first, data + kept, line);
        }
        writeIndex = (writeIndex + n) & mask;
    }

    std::vector<std::vector<float>> lines;
    int size = 0;
    int writeIndex = 0;
};
