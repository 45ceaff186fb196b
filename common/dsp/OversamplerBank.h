#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>
#include <memory>

// One oversampler per oversampling choice (1X, 2X, 4X, 8X) for one oversampled stage. Entry 0
// stays empty: at 1X the stage runs on the host block itself. All oversamplers are built in
// prepare, so switching the factor during playback allocates nothing.
struct OversamplerBank
{
    using Oversampler = juce::dsp::Oversampling<float>;

    static constexpr int numChoices = 4;

    void prepare (int numChannels, int maxBlockSize, Oversampler::FilterType filterType)
    {
        for (int index = 1; index < numChoices; ++index)
        {
            entries[(size_t) index] = std::make_unique<Oversampler> ((size_t) numChannels, (size_t) index, filterType,
                                                                      true, true);
            entries[(size_t) index]->initProcessing ((size_t) juce::jmax (1, maxBlockSize));
        }
    }

    // Clears the chosen oversampler's filter state and gives its latency in whole samples.
    int resetAndGetLatency (int index)
    {
        if (auto* oversampler = entries[(size_t) index].get())
        {
            oversampler->reset();
            return juce::roundToInt (oversampler->getLatencyInSamples());
        }
        return 0;
    }

    int latencyOf (int index) const
    {
        if (auto* oversampler = entries[(size_t) index].get())
            return juce::roundToInt (oversampler->getLatencyInSamples());
        return 0;
    }

    // Runs stage (AudioBlock&) on the block at the chosen factor, up- and down-sampling around it.
    template <typename Stage>
    void process (int index, juce::dsp::AudioBlock<float>& block, Stage&& stage)
    {
        if (auto* oversampler = entries[(size_t) index].get())
        {
            auto up = oversampler->processSamplesUp (block);
            stage (up);
            oversampler->processSamplesDown (block);
        }
        else
        {
            stage (block);
        }
    }

    std::array<std::unique_ptr<Oversampler>, numChoices> entries;
};
