/*
 * Declares the bass processor with its chain stages as members, two oversampler banks and the
 * names of its meter slots. Both banks share one oversampling index, and sampleRate holds the host
 * rate that setOversampling multiplies.
 */
#pragma once

#include "AmpStage.h"
#include "BassPresets.h"
#include "BassSettings.h"
#include "EqDynamics.h"
#include "dsp/ChainMeters.h"
#include "dsp/CutFilters.h"
#include "dsp/Limiter.h"
#include "dsp/OversamplerBank.h"
#include "dsp/Saturator.h"
#include "processor/ProgramProcessor.h"

class BraxoBassProcessor : public ProgramProcessor<bbass::BassPreset>
{
public:
    // Bass names for the shared chain slots; the first three take the EqDynamics reductions in the
    // order it returns them.
    enum MeterSlot
    {
        lowCompGr = chainGr0,
        lowMidCompGr = chainGr1,
        compressorGr = chainGr2,
        limiterGr = chainLimiterGr,
        outputPeakLeft = chainOutputPeakLeft,
        outputPeakRight = chainOutputPeakRight,
        inputPeak = chainInputPeak,
        numMeterSlots = numChainMeterSlots
    };

    BraxoBassProcessor();
    ~BraxoBassProcessor() override;

    const juce::String getName() const override { return "Lumenfold BRAXO BASS"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    juce::AudioProcessorEditor* createEditor() override;

    // Prepares the oversampled stages for an oversampling choice and reports the new latency.
    void setOversampling (int index);

    bbass::BassSettings readSettings() const noexcept;

    ChainMeterSlots meters;

private:
    CutFilters cutFilters;
    bbass::AmpStage ampStage;
    bbass::EqDynamics eqDynamics;
    Saturator saturator { SaturatorFlavour::bass };
    Limiter limiter;
    // Separate banks for the amp stage and the saturator; the latency reported is the sum of both.
    OversamplerBank ampOversamplers;
    OversamplerBank satOversamplers;

    // Stays -1 until a choice is applied, so the first setOversampling call always prepares.
    int oversamplingIndex = -1;
    double sampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BraxoBassProcessor)
};
