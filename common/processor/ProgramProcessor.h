#pragma once

#include "params/BusLayoutRule.h"
#include "params/FactoryPrograms.h"
#include "params/PluginState.h"
#include "processor/BlockStart.h"
#include "processor/BypassLine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <vector>

// What the bass, vocals and guitars processors have in common: one stereo input and output bus
// (mono or stereo, input equal to output), the parameter state, factory presets as host programs,
// the state blob with the program index, a bypass that keeps the reported latency, no MIDI, no
// tail and an editor. `Preset` is the module's preset record (see FactoryPrograms.h).
template <typename Preset>
class ProgramProcessor : public juce::AudioProcessor
{
public:
    static constexpr size_t maxParameters = 32;

    // `parameterIds` is the module's id list in host order; the raw-value table follows it.
    template <typename ParameterIds>
    ProgramProcessor (const juce::Identifier& stateType, juce::AudioProcessorValueTreeState::ParameterLayout layout,
                      const ParameterIds& parameterIds, const std::vector<Preset>& factoryPresets)
        : AudioProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                              .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          apvts (*this, nullptr, stateType, std::move (layout)),
          presets (factoryPresets)
    {
        static_assert (std::tuple_size<ParameterIds>::value <= maxParameters);
        for (size_t i = 0; i < parameterIds.size(); ++i)
            rawParameters[i] = apvts.getRawParameterValue (parameterIds[i]);
    }

    void releaseResources() override {}

    // The dry signal arrives as late as the processed one would, so a bypassed track stays in time;
    // the chain goes on behind it (see BypassLine).
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        bypassLine.process (buffer, [&] (juce::AudioBuffer<float>& copy) { processBlock (copy, midi); },
                            [this] { return getLatencySamples(); });
    }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return (int) presets.size(); }
    int getCurrentProgram() override { return currentProgram.load(); }
    void setCurrentProgram (int index) override { applyPreset (index); }
    const juce::String getProgramName (int index) override { return programName (presets, index); }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override
    {
        savePluginState (apvts, currentProgram.load(), destination);
    }

    void setStateInformation (const void* data, int sizeInBytes) override
    {
        restorePluginState (apvts, data, sizeInBytes, getNumPrograms(), currentProgram);
    }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override { return ::isBusesLayoutSupported (layouts); }

    // Loads a factory preset (index clamped into the table) and makes it the current program.
    void applyPreset (int index) { loadProgram (apvts, presets, index, currentProgram); }

    juce::AudioProcessorValueTreeState apvts;
    // Written on the host's thread (program changes, state restore), read on the message thread.
    std::atomic<int> currentProgram { 0 };

protected:
    // What every processed block starts with, before the parameters are read.
    void beginBlock (juce::AudioBuffer<float>& buffer, std::atomic<float>& inputPeakSlot) noexcept
    {
        startBlock (*this, buffer, inputPeakSlot, bypassLine);
    }

    // The raw value of the parameter at `index` of the module's id list (audio thread: one load).
    float rawValue (size_t index) const noexcept { return rawParameters[index]->load(); }

    // Sized for the largest latency the module can report and the host's largest block.
    void prepareBypass (int numChannels, int maxLatency, int maxBlockSize)
    {
        bypassLine.prepare (numChannels, maxLatency, maxBlockSize);
    }

    // Tells the host only when the latency really changed.
    void reportLatency (int latency)
    {
        if (latency != getLatencySamples())
            setLatencySamples (latency);
    }

private:
    const std::vector<Preset>& presets;
    std::array<std::atomic<float>*, maxParameters> rawParameters {};
    BypassLine bypassLine;

    JUCE_DECLARE_NON_COPYABLE (ProgramProcessor)
};
