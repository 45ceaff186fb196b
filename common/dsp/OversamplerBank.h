#pragma once

#include "FirHalfBandOversampler.h"
#include "PolyphaseOversampler.h"
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <memory>

// One oversampler per oversampling choice (1X, 2X, 4X, 8X) for one oversampled stage. Entry 0
// stays empty: at 1X the stage runs on the host block itself. All oversamplers are built in
// prepare, so switching the factor during playback allocates nothing. For one or two channels the
// half-band IIR design runs on PolyphaseOversampler and the half-band FIR design on
// FirHalfBandOversampler (JUCE's filters, bit for bit, at a fraction of the cost); other channel
// counts on JUCE's own oversampler.
struct OversamplerBank
{
    using Oversampler = juce::dsp::Oversampling<float>;

    static constexpr int numChoices = 4;

    void prepare (int numChannels, int maxBlockSize, Oversampler::FilterType filterType)
    {
        preparedChannels = (size_t) juce::jmax (1, numChannels);
        preparedBlockSize = (size_t) juce::jmax (1, maxBlockSize);
        usesPolyphase = filterType == Oversampler::filterHalfBandPolyphaseIIR && preparedChannels <= 2;
        usesFir = filterType == Oversampler::filterHalfBandFIREquiripple && preparedChannels <= 2;

        for (int index = 1; index < numChoices; ++index)
        {
            if (usesPolyphase || usesFir)
            {
                entries[(size_t) index].reset();
                if (usesPolyphase)
                    polyphase[(size_t) index].prepare ((int) preparedChannels, index, (int) preparedBlockSize);
                else
                    fir[(size_t) index].prepare ((int) preparedChannels, index, (int) preparedBlockSize);
                continue;
            }

            entries[(size_t) index] = std::make_unique<Oversampler> (preparedChannels, (size_t) index, filterType,
                                                                      true, true);
            entries[(size_t) index]->initProcessing (preparedBlockSize);
        }
    }

    // Clears the chosen oversampler's filter state and gives its latency in whole samples.
    int resetAndGetLatency (int index)
    {
        if (usesPolyphase && index > 0)
            polyphase[(size_t) index].reset();
        else if (usesFir && index > 0)
            fir[(size_t) index].reset();
        else if (auto* oversampler = entries[(size_t) index].get())
            oversampler->reset();
        return latencyOf (index);
    }

    int latencyOf (int index) const
    {
        if (usesPolyphase && index > 0)
            return juce::roundToInt (polyphase[(size_t) index].getLatencyInSamples());
        if (usesFir && index > 0)
            return juce::roundToInt (fir[(size_t) index].getLatencyInSamples());
        if (auto* oversampler = entries[(size_t) index].get())
            return juce::roundToInt (oversampler->getLatencyInSamples());
        return 0;
    }

    // The largest latency any choice can report, for sizing what must follow it (a bypass delay).
    int maxLatency() const
    {
        int latency = 0;
        for (int index = 0; index < numChoices; ++index)
            latency = juce::jmax (latency, latencyOf (index));
        return latency;
    }

    // Runs stage (AudioBlock&) on the block at the chosen factor, up- and down-sampling around it.
    // The oversamplers hold buffers for the prepared channels and block size; a host that sends a
    // longer block gets it processed in parts of the prepared size (the stage is then called once
    // per part) instead of overrunning them, and channels beyond the prepared ones are left alone.
    template <typename Stage>
    void process (int index, juce::dsp::AudioBlock<float>& block, Stage&& stage)
    {
        if (block.getNumSamples() == 0)
            stage (block); // nothing to resample, but the stage still sees its block (first-block snaps)
        else if (usesPolyphase && index > 0)
            processInParts (polyphase[(size_t) index], block, stage);
        else if (usesFir && index > 0)
            processInParts (fir[(size_t) index], block, stage);
        else if (auto* oversampler = entries[(size_t) index].get())
            processInParts (*oversampler, block, stage);
        else
            stage (block);
    }

    std::array<std::unique_ptr<Oversampler>, numChoices> entries;
    std::array<PolyphaseOversampler, numChoices> polyphase;
    std::array<FirHalfBandOversampler, numChoices> fir;
    bool usesPolyphase = false;
    bool usesFir = false;
    size_t preparedChannels = 0;
    size_t preparedBlockSize = 0;

private:
    template <typename Engine, typename Stage>
    void processInParts (Engine& oversampler, juce::dsp::AudioBlock<float>& block, Stage& stage)
    {
        auto covered = block.getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), preparedChannels));
        const auto numSamples = covered.getNumSamples();
        for (size_t start = 0; start < numSamples; start += preparedBlockSize)
        {
            auto part = covered.getSubBlock (start, juce::jmin (preparedBlockSize, numSamples - start));
            auto up = oversampler.processSamplesUp (part);
            stage (up);
            oversampler.processSamplesDown (part);
        }
    }
};
