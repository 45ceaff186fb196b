#pragma once

#include <algorithm>
#include <cmath>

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

        // JUCE's delay line splits this into whole and fractional parts and moves one whole sample
        // into the fraction while the fraction is under 0.618; with a delay under 1.618 that always
        // leaves no whole part, so the allpass reads the sample just written and the one before it.
        delayFrac = std::clamp (fractionalDelay, 0.0f, 8.0f);
        alpha = (1.0f - delayFrac) / (1.0f + delayFrac);
        active = fractionalDelay > 0.0f;
        reset();
        return uncompensatedLatency + fractionalDelay;
    }

    void reset() noexcept
    {
        lastInput[0] = lastInput[1] = 0.0f;
        last[0] = last[1] = 0.0f;
    }

    // In place on the first `channels` (at most two) of `data`. Each output waits on the one
    // before it, so two channels run side by side in one loop to overlap their chains.
    void process (float* const* data, int channels, int n) noexcept
    {
        if (! active || channels <= 0)
            return;

        if (channels == 1)
        {
            processChannel (data[0], n, lastInput[0], last[0]);
            return;
        }

        float* x0 = data[0];
        float* x1 = data[1];
        float in0 = lastInput[0], in1 = lastInput[1];
        float y0 = last[0], y1 = last[1];
        for (int i = 0; i < n; ++i)
        {
            const float next0 = x0[i];
            const float next1 = x1[i];
            y0 = in0 + alpha * (next0 - y0);
            y1 = in1 + alpha * (next1 - y1);
            x0[i] = y0;
            x1[i] = y1;
            in0 = next0;
            in1 = next1;
        }
        lastInput[0] = in0;
        lastInput[1] = in1;
        last[0] = y0;
        last[1] = y1;
    }

    bool active = false;
    float delayFrac = 0.0f, alpha = 0.0f;
    float lastInput[2] = { 0.0f, 0.0f };
    float last[2] = { 0.0f, 0.0f };

private:
    void processChannel (float* x, int n, float& input, float& output) const noexcept
    {
        float in = input, y = output;
        for (int i = 0; i < n; ++i)
        {
            const float next = x[i];
            y = in + alpha * (next - y);
            x[i] = y;
            in = next;
        }
        input = in;
        output = y;
    }
};
