#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>

// The fractional delay that juce::dsp::Oversampling puts after its stages when asked for an integer
// latency: a Thiran allpass delay of between 0.618 and 1.618 samples (none when the stages' latency
// is already whole), computed as JUCE's DelayLine computes it, one or two channels.
struct ThiranDelay
{
    // Sets the delay that makes the stages' latency whole; returns the whole latency.
    float setUp (float uncompensatedLatency) noexcept
    {
        float fractionalDelay = 1.0f - (uncompensatedLatency - std::floor (uncompensatedLatency));
        if (fractionalDelay == 1.0f)
            fractionalDelay = 0.0f;
        else if (fractionalDelay < 0.618f)
            fractionalDelay += 1.0f;

        const float delay = std::clamp (fractionalDelay, 0.0f, 8.0f);
        delayInt = (int) std::floor (delay);
        delayFrac = delay - (float) delayInt;
        if (delayFrac < 0.618f && delayInt >= 1)
        {
            ++delayFrac;
            --delayInt;
        }
        alpha = (1.0f - delayFrac) / (1.0f + delayFrac);
        active = fractionalDelay > 0.0f;
        reset();
        return uncompensatedLatency + fractionalDelay;
    }

    void reset() noexcept
    {
        for (auto& channelLine : line)
            std::fill (std::begin (channelLine), std::end (channelLine), 0.0f);
        position[0] = position[1] = 0;
        last[0] = last[1] = 0.0f;
    }

    // In place on the first `channels` (at most two) of `data`.
    void process (float* const* data, int channels, int n) noexcept
    {
        if (! active)
            return;

        // JUCE's delay line: nine samples per channel, written backwards.
        for (int ch = 0; ch < channels && ch < 2; ++ch)
        {
            float* x = data[ch];
            float* channelLine = line[ch];
            int p = position[ch];
            float previous = last[ch];
            for (int i = 0; i < n; ++i)
            {
                channelLine[p] = x[i];
                int index1 = p + delayInt;
                int index2 = index1 + 1;
                if (index2 >= lineSize)
                {
                    index1 %= lineSize;
                    index2 %= lineSize;
                }
                const float value1 = channelLine[index1];
                const float value2 = channelLine[index2];
                previous = delayFrac == 0.0f ? value1 : value2 + alpha * (value1 - previous);
                x[i] = previous;
                p = (p + lineSize - 1) % lineSize;
            }
            position[ch] = p;
            last[ch] = previous;
        }
    }

    static constexpr int lineSize = 9;

    bool active = false;
    int delayInt = 0;
    float delayFrac = 0.0f, alpha = 0.0f;
    float line[2][lineSize] = {};
    int position[2] = { 0, 0 };
    float last[2] = { 0.0f, 0.0f };
};
