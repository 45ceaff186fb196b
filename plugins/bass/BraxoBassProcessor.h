#pragma once

#include "AmpStage.h"
#include "BassSettings.h"
#include "EqDynamics.h"
#include "dsp/CutFilters.h"
#include "dsp/LatencyDelay.h"
#include "dsp/Limiter.h"
#include "dsp/MeterSlots.h"
#include "dsp/OversamplerBank.h"
#include "dsp/Saturator.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

class BraxoBassProcessor : public juce::AudioProcessor
{
public:
    enum MeterSlot
    {
        lowCompGr,
        lowMidCompGr,
        compressorGr,
        limiterGr,
        outputPeakLeft,
        outputPeakRight,
        inputPeak,
        numMeterSlots
    };

    BraxoBassProcessor();
    ~BraxoBassProcessor() override;

    const juce::String getName() const override { return "Lumenfold BRAXO BASS"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Loads a factory preset (index clamped into the table) and makes it the current program.
    void applyPreset (int index);

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Prepares the oversampled stages for an oversampling choice and reports the new latency.
    void setOversampling (int index);

    bbass::BassSettings readSettings() const noexcept;

    juce::AudioProcessorValueTreeState apvts;
    MeterSlots<numMeterSlots> meters;
    // Written on the host's thread (program changes, state restore), read on the message thread.
    std::atomic<int> currentProgram { 0 };

private:
    CutFilters cutFilters;
    bbass::AmpStage ampStage;
    bbass::EqDynamics eqDynamics;
    Saturator saturator { SaturatorFlavour::bass };
    Limiter limiter;
    OversamplerBank ampOversamplers;
    OversamplerBank satOversamplers;
    LatencyDelay bypassDelay;

    int oversamplingIndex = -1;
    double sampleRate = 44100.0;
    std::array<std::atomic<float>*, 32> rawParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BraxoBassProcessor)
};
