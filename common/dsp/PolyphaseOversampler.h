#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

// The half-band polyphase IIR oversampler of juce::dsp::Oversampling<float> (maximum quality,
// integer latency), computed the same way sample for sample, for one or two channels. JUCE runs
// each allpass path of each channel on its own with its filter state in memory; here the direct
// and the delayed path of both channels share one SSE register, four lanes doing the very same
// float operations, so the output is bit-identical at a fraction of the cost. The state is
// flushed to zero below 1e-8 after every call, as JUCE does on x86.
class PolyphaseOversampler
{
public:
    // numChannels 1 or 2; factorIndex 1, 2 or 3 (2X, 4X, 8X). Allocates.
    void prepare (int numChannels, int factorIndex, int maxBlockSize);

    // Clears the filter state, the stage buffers and the fractional delay.
    void reset() noexcept;

    // In whole samples at the host rate, as JUCE's oversampler with integer latency reports it.
    float getLatencyInSamples() const noexcept { return latency; }

    // The input's channels up-sampled into the last stage's buffer; the block returned holds every
    // prepared channel (as JUCE's does).
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    // The up-sampled block (as processed in place) down into the output's channels.
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    struct Path
    {
        std::vector<float> coefficients; // the direct path's allpasses, then the delayed path's
        int direct = 0, delayed = 0;
        std::vector<float> state[2];     // per channel, one entry per coefficient
    };

    struct Stage
    {
        Path up, down;
        float downDelay[2] = { 0.0f, 0.0f };
        juce::AudioBuffer<float> buffer;
    };

private:
    void snapToZero (Path& path) noexcept;

    std::vector<Stage> stages;
    int channels = 0;

    // The Thiran fractional delay that makes the latency whole.
    bool useDelay = false;
    int delayInt = 0;
    float delayFrac = 0.0f, delayAlpha = 0.0f;
    float delayLine[2][9] = {};
    int delayPosition[2] = { 0, 0 };
    float delayLast[2] = { 0.0f, 0.0f };

    float latency = 0.0f;
};
