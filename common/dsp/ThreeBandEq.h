#pragma once

#include "SvfStage.h"
#include <juce_audio_basics/juce_audio_basics.h>

// Input gain and three-band equaliser at the head of the vocals and guitars chains: LOW as a bell
// (Q 1) or a low shelf, MID as a bell (Q 0.9), HIGH as a high shelf or a bell at a fixed frequency.
// Gains and the input gain ramp linearly, the two frequencies geometrically, over 30 ms; the
// stages are reloaded once per 16-sample sub-block and only while something moves or a shape
// changed. A band whose smoothed gain is within 0.01 dB of 0 is skipped with its state frozen.
struct ThreeBandEq
{
    static constexpr double rampSeconds = 0.03;
    static constexpr int subBlockSize = 16;
    static constexpr float bandOnAboveDb = 0.01f;
    static constexpr float lowBellQ = 1.0f;
    static constexpr float midBellQ = 0.9f;

    // The HIGH band's shape: a high shelf, or a bell when bellQ is above 0.
    struct HighShape
    {
        float frequency = 10000.0f;
        float bellQ = 0.0f;

        bool operator== (const HighShape& other) const noexcept
        {
            return frequency == other.frequency && bellQ == other.bellQ;
        }
    };

    // One block's values: gains in dB, frequencies in Hz.
    struct Settings
    {
        float input = 0.0f;
        float low = 0.0f;
        float lowFreq = 200.0f;
        bool lowShelf = false;
        float mid = 0.0f;
        float midTone = 1000.0f;
        float high = 0.0f;
        HighShape highShape;
    };

    // The bands of one sub-block, taken out of the EQ so their state stays in registers while the
    // chain's sample loop writes to the audio buffer.
    struct Bands
    {
        float process (float x, int channel) noexcept
        {
            x *= inputGain;
            if (lowOn)
                x = low.step (x, channel);
            if (midOn)
                x = mid.step (x, channel);
            if (highOn)
                x = high.step (x, channel);
            return x;
        }

        SvfStage low, mid, high;
        float inputGain = 1.0f;
        bool lowOn = false, midOn = false, highOn = false;
    };

    ThreeBandEq (float initialLowFreq, HighShape initialHighShape) noexcept;

    void prepare (double sampleRate) noexcept;

    // Jumps every ramp to the block's values (the first block after preparation).
    void snap (const Settings& settings) noexcept;

    // Takes a shape change for the next sub-block and retargets the ramps.
    void setTargets (const Settings& settings) noexcept;

    // Advances the ramps by numSamples and reloads the stages when any of them moved.
    void updateCoefficients (int numSamples) noexcept;

    // updateCoefficients for the sub-block, then its input gain and band switches.
    Bands beginSubBlock (int numSamples) noexcept;

    // Stores the state the bands reached.
    void endSubBlock (const Bands& bands) noexcept;

    // The walk of a chain built on the EQ, one 16-sample sub-block at a time: subBlock (length)
    // once the EQ has stepped, then run (x, length) on the sub-block's samples after the input
    // gain and the bands, as x[channel][sample], which are then written back. Working on whole
    // sub-blocks lets the dynamics that follow batch their logarithms and exponentials.
    template <int numChannels, typename SubBlock, typename Run>
    void processSubBlocks (float* const* channels, int numSamples, SubBlock&& subBlock, Run&& run) noexcept
    {
        for (int start = 0; start < numSamples; start += subBlockSize)
        {
            const int length = numSamples - start < subBlockSize ? numSamples - start : subBlockSize;
            auto bands = beginSubBlock (length);
            subBlock (length);

            if constexpr (numChannels > 0)
            {
                float x[numChannels][subBlockSize];
                for (int ch = 0; ch < numChannels; ++ch)
                    for (int i = 0; i < length; ++i)
                        x[ch][i] = bands.process (channels[ch][start + i], ch);

                run (x, length);

                for (int ch = 0; ch < numChannels; ++ch)
                    for (int i = 0; i < length; ++i)
                        channels[ch][start + i] = x[ch][i];
            }

            endSubBlock (bands);
        }
    }

    using LinearRamp = juce::SmoothedValue<float>;
    using FrequencyRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;

    double sampleRate = 44100.0;
    bool coefficientsDirty = true;
    bool inputGainDirty = true;
    bool currentLowShelf = false;
    HighShape currentHighShape;

    SvfStage lowStage, midStage, highStage;
    LinearRamp lowGainDb, midGainDb, highGainDb, inputGainDb;
    FrequencyRamp lowFreqHz, midToneHz { 1000.0f };
    float inputGain = 1.0f;
};
