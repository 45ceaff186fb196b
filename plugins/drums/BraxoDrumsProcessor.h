#pragma once

#include "DriveClipStage.h"
#include "DrumSettings.h"
#include "DrumStrip.h"
#include "processor/BypassLine.h"
#include "dsp/MeterSlots.h"
#include "dsp/OversamplerBank.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

class BraxoDrumsProcessor : public juce::AudioProcessor
{
public:
    enum MeterSlot
    {
        inputPeak,
        compressorGr,
        clipDb,
        outputPeakLeft,
        outputPeakRight,
        numMeterSlots
    };

    BraxoDrumsProcessor();
    ~BraxoDrumsProcessor() override;

    const juce::String getName() const override { return "Lumenfold BRAXO DRUMS"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // No host programs: the drum choice and the starting points take their place. JUCE's VST3
    // client still lists the one program a processor must report, and hosts and validators
    // expect every listed program to have a name.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Selects the oversampling factor; reports the new latency when it changed.
    void setOversampling (int index);

    // Sets "drum" and the drum's starting point, each as one host gesture (message thread).
    void loadStartingPoint (int drum);

    braxo::DrumSettings readSettings() const noexcept;

    juce::AudioProcessorValueTreeState apvts;
    MeterSlots<numMeterSlots> meters;

private:
    // Runs the drive and clip stage at the current factor; returns the block's clip amount in dB.
    float processDriveClip (juce::AudioBuffer<float>& buffer, float drive, float clip);

    braxo::DrumStrip strip;
    braxo::DriveClipStage driveClip;
    OversamplerBank oversamplers;
    int oversamplingIndex = -1;
    double sampleRate = 44100.0;
    juce::SmoothedValue<float> outputGain { 0.0f };
    std::array<std::atomic<float>*, 16> rawParameters {};

    BypassLine bypassLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BraxoDrumsProcessor)
};
