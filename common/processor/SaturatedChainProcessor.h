#pragma once

#include "dsp/ChainMeters.h"
#include "dsp/CutFilters.h"
#include "dsp/Limiter.h"
#include "dsp/OversamplerBank.h"
#include "dsp/Saturator.h"
#include "processor/BlockStart.h"
#include "processor/ProgramProcessor.h"

#include <cmath>

// A module whose block runs the cut filters, its own chain at the host rate, the saturator (the
// only oversampled stage) and the output limiter, metered like bass; vocals and guitars are
// built this way. `Chain` has prepare (rate) and process (buffer, settings) returning its three
// gain reductions; `Settings` carries loCut, hiCut, saturate, satMode, output and limit besides
// what the chain reads. Those six come from the parameters with the same ids, which every such
// module has; the module fills in the chain's own values in `readChainSettings`.
template <typename Chain, typename Settings, typename Preset>
class SaturatedChainProcessor : public ProgramProcessor<Preset>
{
public:
    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override
    {
        sampleRate = newSampleRate;
        const int channels = juce::jmax (1, this->getTotalNumOutputChannels());

        oversamplers.prepare (channels, maximumExpectedSamplesPerBlock,
                              OversamplerBank::Oversampler::filterHalfBandPolyphaseIIR);
        cutFilters.prepare (sampleRate);
        chain.prepare (sampleRate);
        limiter.prepare (sampleRate, channels);
        this->prepareBypass (channels, limiter.lookahead + oversamplers.maxLatency(), maximumExpectedSamplesPerBlock);

        // Forgetting the index makes the call below always prepare the saturator and report.
        oversamplingIndex = -1;
        setOversampling (oversamplingChoice());
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        juce::ScopedNoDenormals noDenormals;

        this->beginBlock (buffer, meters[chainInputPeak]);

        const auto settings = readSettings();
        setOversampling (oversamplingChoice());

        // An empty block still runs the chain: the first block after a prepare snaps every ramp
        // to its settings, and that is this one even when it holds no samples.
        cutFilters.process (buffer, settings.loCut, settings.hiCut);
        const auto gainReductions = chain.process (buffer, settings);

        juce::dsp::AudioBlock<float> block (buffer);
        oversamplers.process (oversamplingIndex, block, [&] (juce::dsp::AudioBlock<float>& b) {
            saturator.process (b, settings.saturate, settings.satMode);
        });

        const auto limited = limiter.process (buffer, settings.output, settings.limit);
        raiseChainMeters (meters, gainReductions, limited, limiter.numChannels);
    }

    // Prepares the saturator for an oversampling choice (clamped to 1X..8X) and reports the new
    // latency: the limiter's lookahead plus the chosen oversampler's. The same choice again does
    // nothing, not even a reset.
    void setOversampling (int index)
    {
        index = juce::jlimit (0, OversamplerBank::numChoices - 1, index);
        if (index == oversamplingIndex)
            return;

        oversamplingIndex = index;
        saturator.prepare (std::pow (2.0, index) * sampleRate);
        this->reportLatency (limiter.lookahead + oversamplers.resetAndGetLatency (index));
    }

    // One block's parameter values, each read once.
    Settings readSettings() const noexcept
    {
        Settings s;
        readChainSettings (s);
        s.loCut = stageValues.loCut->load();
        s.hiCut = stageValues.hiCut->load();
        s.saturate = stageValues.saturate->load();
        s.satMode = (int) stageValues.satMode->load();
        s.output = stageValues.output->load();
        s.limit = stageValues.limit->load();
        return s;
    }

    ChainMeterSlots meters;

protected:
    template <typename ParameterIds>
    SaturatedChainProcessor (const juce::Identifier& stateType,
                             juce::AudioProcessorValueTreeState::ParameterLayout layout,
                             const ParameterIds& parameterIds, const std::vector<Preset>& factoryPresets,
                             SaturatorFlavour flavour)
        : ProgramProcessor<Preset> (stateType, std::move (layout), parameterIds, factoryPresets),
          saturator (flavour),
          stageValues { value ("loCut"), value ("hiCut"), value ("saturate"), value ("satMode"), value ("output"), value ("limit") },
          oversamplingValue (value ("oversampling"))
    {
    }

    // The chain's own fields of the block's settings.
    virtual void readChainSettings (Settings& settings) const noexcept = 0;

    CutFilters cutFilters;
    Chain chain;
    Saturator saturator;
    Limiter limiter;
    OversamplerBank oversamplers;
    int oversamplingIndex = -1;
    double sampleRate = 44100.0;

private:
    std::atomic<float>* value (const char* id) const
    {
        auto* raw = this->apvts.getRawParameterValue (id);
        jassert (raw != nullptr);
        return raw;
    }

    int oversamplingChoice() const noexcept { return (int) oversamplingValue->load(); }

    // The parameters of the stages run here rather than in the chain.
    struct StageValues
    {
        std::atomic<float>* loCut;
        std::atomic<float>* hiCut;
        std::atomic<float>* saturate;
        std::atomic<float>* satMode;
        std::atomic<float>* output;
        std::atomic<float>* limit;
    };

    const StageValues stageValues;
    std::atomic<float>* const oversamplingValue;
};
