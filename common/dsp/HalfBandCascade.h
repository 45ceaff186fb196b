#pragma once

#include "ThiranDelay.h"
#include <juce_dsp/juce_dsp.h>
#include <vector>

// What juce::dsp::Oversampling<float> (maximum quality, integer latency) does around its 2X
// stages, for an oversampler that computes those stages its own way: the stages' designs, the
// buffers between them, the order they run in up and down, and the fractional delay that makes
// the latency whole. One or two channels.
//
// Derived supplies the stages' filters: its Stage has `up`, `down` and `buffer`, and
// loadStage (stage, widthUp, stopbandUp, widthDown, stopbandDown, maxFrames) sets one up;
// upStage (stage, in, out, channels, n) takes n samples up into 2n, downStage (stage, in, out,
// channels, n) takes 2n back to n (and lastDownStage may be hidden, see there).
template <typename Derived, typename Stage>
class HalfBandCascade
{
public:
    // In whole samples at the host rate, as JUCE's oversampler with integer latency reports it.
    float getLatencyInSamples() const noexcept { return latency; }

    // The input's channels up-sampled into the last stage's buffer; the block returned holds every
    // prepared channel (as JUCE's does).
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
    {
        int n = (int) input.getNumSamples();
        const int inputChannels = juce::jmin ((int) input.getNumChannels(), channels);

        const float* in[2] = { input.getChannelPointer (0), input.getChannelPointer (inputChannels > 1 ? 1 : 0) };
        int stageChannels = inputChannels;
        for (auto& stage : stages)
        {
            float* out[2] = { stage.buffer.getWritePointer (0), stage.buffer.getWritePointer (channels - 1) };
            derived().upStage (stage, in, out, stageChannels, n);

            // The stages after the first take every channel of the one before.
            in[0] = out[0];
            in[1] = out[1];
            stageChannels = channels;
            n *= 2;
        }

        return juce::dsp::AudioBlock<float> (stages.back().buffer).getSubBlock (0, (size_t) n);
    }

    // The up-sampled block (as processed in place) down into the output's channels.
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
    {
        const int outputChannels = juce::jmin ((int) output.getNumChannels(), channels);
        int n = (int) output.getNumSamples() << (stages.size() - 1);

        for (size_t s = stages.size() - 1; s > 0; --s)
        {
            auto& from = stages[s];
            auto& to = stages[s - 1].buffer;
            const float* in[2] = { from.buffer.getReadPointer (0), from.buffer.getReadPointer (channels - 1) };
            float* out[2] = { to.getWritePointer (0), to.getWritePointer (channels - 1) };
            derived().downStage (from, in, out, channels, n);
            n /= 2;
        }

        auto& first = stages.front();
        const float* in[2] = { first.buffer.getReadPointer (0), first.buffer.getReadPointer (channels - 1) };
        float* out[2] = { output.getChannelPointer (0), output.getChannelPointer (outputChannels > 1 ? 1 : 0) };
        derived().lastDownStage (first, in, out, outputChannels, n, wholeLatency);
    }

    // The first stage's way down to the host rate and the fractional delay after it. A Derived
    // that can run the delay inside its own loop hides this.
    void lastDownStage (Stage& stage, const float* const* in, float* const* out, int numChannels, int n,
                        ThiranDelay& delay) noexcept
    {
        derived().downStage (stage, in, out, numChannels, n);
        delay.process (out, numChannels, n);
    }

protected:
    // numChannels 1 or 2; factorIndex 1, 2 or 3 (2X, 4X, 8X). Allocates; leaves the buffers and
    // the fractional delay cleared (the filters' state is Derived's to clear).
    void prepareStages (int numChannels, int factorIndex, int maxBlockSize, juce::dsp::Oversampling<float>::FilterType type)
    {
        channels = juce::jlimit (1, 2, numChannels);
        stages.clear();
        stages.resize ((size_t) factorIndex);

        // The maximum-quality design of JUCE's oversampler: each 2X stage's transition width and
        // stop band, up and down.
        int samples = juce::jmax (1, maxBlockSize);
        for (int n = 0; n < factorIndex; ++n)
        {
            auto& stage = stages[(size_t) n];
            const float widthUp = 0.10f * (n == 0 ? 0.5f : 1.0f);
            const float widthDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
            derived().loadStage (stage, widthUp, -90.0f + 10.0f * (float) n, widthDown, -75.0f + 10.0f * (float) n, samples);
            samples *= 2;
            stage.buffer.setSize (channels, samples, false, false, true);
            stage.buffer.clear();
        }

        // The stages' own latency, as JUCE sums it, made whole by the fractional delay.
        const float uncompensated = juce::dsp::Oversampling<float> ((size_t) channels, (size_t) factorIndex, type, true, false)
                                        .getLatencyInSamples();
        latency = wholeLatency.setUp (uncompensated);
    }

    // Clears the stage buffers and the fractional delay.
    void resetStages() noexcept
    {
        for (auto& stage : stages)
            stage.buffer.clear();
        wholeLatency.reset();
    }

    std::vector<Stage> stages;
    int channels = 0;

private:
    Derived& derived() noexcept { return static_cast<Derived&> (*this); }

    ThiranDelay wholeLatency;
    float latency = 0.0f;
};
