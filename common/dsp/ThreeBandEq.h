#pragma once

#include "SvfLanes.h"
#include "SvfStage.h"
#include "Wavefront.h"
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

    // A sub-block's input gain and which bands run.
    struct Switches
    {
        float inputGain = 1.0f;
        bool lowOn = false, midOn = false, highOn = false;
    };

    // The bands of one sub-block, taken out of the EQ so their state stays in registers while the
    // chain's sample loop writes to the audio buffer.
    struct Bands : Switches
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
    };

    ThreeBandEq (float initialLowFreq, HighShape initialHighShape) noexcept;

    void prepare (double sampleRate) noexcept;

    // Jumps every ramp to the block's values (the first block after preparation).
    void snap (const Settings& settings) noexcept;

    // Takes a shape change for the next sub-block and retargets the ramps.
    void setTargets (const Settings& settings) noexcept;

    // Advances the ramps by numSamples and reloads the stages when any of them moved (telling
    // whether it did).
    bool updateCoefficients (int numSamples) noexcept;

    // The input gain and band switches the ramps have reached.
    Switches switches() const noexcept;

    // updateCoefficients for the sub-block, then its input gain and band switches.
    Bands beginSubBlock (int numSamples) noexcept;

    // Stores the state the bands reached.
    void endSubBlock (const Bands& bands) noexcept;

    // The walk of a block without audio: the ramps advance sub-block by sub-block, with
    // subBlock (length) after each step.
    template <typename SubBlock>
    void advanceWithoutAudio (int numSamples, SubBlock&& subBlock) noexcept
    {
        for (int start = 0; start < numSamples; start += subBlockSize)
        {
            const int length = numSamples - start < subBlockSize ? numSamples - start : subBlockSize;
            updateCoefficients (length);
            subBlock (length);
        }
    }

    // The walk of a chain built on the EQ, one 16-sample sub-block at a time: subBlock (length)
    // once the EQ has stepped; frame (i, v) with each frame as it leaves the bands (both channels
    // in the low lanes), in the same pass, so a detector that follows the EQ overlaps it; then
    // run (x, length) on the sub-block's samples after the input gain and the bands, as
    // x[channel][sample], which are then written back. Working on whole sub-blocks lets the
    // dynamics that follow batch their logarithms and exponentials.
    template <int numChannels, typename SubBlock, typename Frame, typename Run>
    void processSubBlocks (float* const* channels, int numSamples, SubBlock&& subBlock, Frame&& frame, Run&& run) noexcept
    {
        if constexpr (numChannels == 0)
            advanceWithoutAudio (numSamples, subBlock);
        else
        {
            // Both channels of each band step side by side in one register, the bands as a
            // wavefront, with their state held in registers for the whole block.
            SvfLanes low (lowStage), mid (midStage), high (highStage);
            for (int start = 0; start < numSamples; start += subBlockSize)
            {
                const int length = numSamples - start < subBlockSize ? numSamples - start : subBlockSize;
                if (updateCoefficients (length))
                {
                    low.loadCoefficients (lowStage);
                    mid.loadCoefficients (midStage);
                    high.loadCoefficients (highStage);
                }
                const auto on = switches();
                subBlock (length);

                float x[numChannels][subBlockSize];
                const float* in[2] = { channels[0] + start, channels[numChannels - 1] + start };
                float* out[2] = { x[0], x[numChannels - 1] };
                const __m128 gain = _mm_set1_ps (on.inputGain);
                runWavefront (
                    length, [&] (int j) noexcept { return _mm_mul_ps (framePair<numChannels> (in, j), gain); },
                    [&] (int i, __m128 v) noexcept
                    {
                        storeFramePair<numChannels> (out, i, v);
                        frame (i, v);
                    },
                    [&] (__m128 v) noexcept { return on.lowOn ? low.step (v) : v; },
                    [&] (__m128 v) noexcept { return on.midOn ? mid.step<SvfTap::bell> (v) : v; },
                    [&] (__m128 v) noexcept { return on.highOn ? high.step (v) : v; });

                run (x, length);

                for (int ch = 0; ch < numChannels; ++ch)
                    for (int i = 0; i < length; ++i)
                        channels[ch][start + i] = x[ch][i];
            }
            low.storeState (lowStage, numChannels);
            mid.storeState (midStage, numChannels);
            high.storeState (highStage, numChannels);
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
