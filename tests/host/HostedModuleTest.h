#pragma once

#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <tuple>

namespace host
{
// A fixture that loads a fresh instance of one built module for every test. A module's suite
// derives from it and passes its bundle path.
class HostedModuleTest : public testing::Test
{
protected:
    explicit HostedModuleTest (juce::String bundlePath) : bundle (std::move (bundlePath)) {}

    void SetUp() override
    {
        plugin = load (bundle);
        ASSERT_NE (plugin, nullptr);
    }

    juce::AudioProcessorParameter& parameter (const char* name)
    {
        auto* p = findParameter (*plugin, name);
        EXPECT_NE (p, nullptr) << name;
        return *p;
    }

    // The host's bypass hands the input on as late as the processed signal would arrive (at
    // 48 kHz and 4X, where the module reports `latencyAt48kHz4X`).
    void expectBypassKeepsTheLatency (int latencyAt48kHz4X)
    {
        setParameter (parameter ("Oversampling"), choiceValue (2, 4));
        ASSERT_EQ (prepareAndReadLatency (*plugin, 48000.0, 512, latencyAt48kHz4X), latencyAt48kHz4X);
        setParameter (parameter ("Bypass"), 1.0f);

        int arrival = -1;
        juce::int64 offset = 0;
        run (*plugin, 48000.0, 512, 0.05, [] (int, juce::int64 i) { return i == 10 ? 1.0f : 0.0f; },
             [&] (const juce::AudioBuffer<float>& b) {
                 for (int i = 0; i < b.getNumSamples(); ++i)
                     if (b.getSample (0, i) == 1.0f)
                         arrival = (int) (offset + i);
                 offset += b.getNumSamples();
             });
        EXPECT_EQ (arrival, 10 + latencyAt48kHz4X);
    }

    juce::String bundle;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// What the module's factory says of its class, and the bundle's file name.
struct ModuleIdentity
{
    const char* name;
    const char* version;
    const char* category;
    const char* bundleFileName;
};

inline void expectModuleIdentity (const juce::String& bundlePath, const ModuleIdentity& identity)
{
    const auto d = describe (bundlePath);
    EXPECT_EQ (d.name, identity.name);
    EXPECT_EQ (d.manufacturerName, "Lumenfold");
    EXPECT_EQ (d.version, identity.version);
    EXPECT_EQ (d.category, identity.category);
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
    EXPECT_EQ (juce::File (bundlePath).getFileName(), identity.bundleFileName);
}
// What a hosted instance says of itself: its name (the class name), an editor, no MIDI either way
// and no tail.
inline void expectHostedBasics (juce::AudioPluginInstance& instance, const char* hostedName)
{
    EXPECT_EQ (instance.getName(), hostedName);
    EXPECT_TRUE (instance.hasEditor());
    EXPECT_FALSE (instance.acceptsMidi());
    EXPECT_FALSE (instance.producesMidi());
    EXPECT_EQ (instance.getTailLengthSeconds(), 0.0);
}

// Exactly mono to mono and stereo to stereo are accepted: no mismatch, no surround.
inline void expectBusRule (juce::AudioPluginInstance& instance)
{
    using Set = juce::AudioChannelSet;
    const std::tuple<Set, Set, bool> cases[] { { Set::stereo(), Set::stereo(), true }, { Set::mono(), Set::mono(), true },
                                                { Set::mono(), Set::stereo(), false }, { Set::stereo(), Set::mono(), false },
                                                { Set::create5point1(), Set::create5point1(), false } };
    for (const auto& [in, out, accepted] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_EQ (instance.checkBusesLayoutSupported (layout), accepted) << in.getDescription() << " -> " << out.getDescription();
    }
}

// The latency the host reads after a prepare, for each oversampling choice at one rate.
struct LatencyRow
{
    double rate;
    int expected[4];
};

// Prepares at every rate and choice, checks the latency the host sees and prints it.
inline void expectLatencyTable (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& oversampling,
                                std::initializer_list<LatencyRow> rows)
{
    for (const auto& row : rows)
    {
        for (int choice = 0; choice < 4; ++choice)
        {
            setParameter (oversampling, choiceValue (choice, 4));
            const int latency = prepareAndReadLatency (instance, row.rate, 512, row.expected[choice]);
            EXPECT_EQ (latency, row.expected[choice]) << row.rate << " Hz, choice " << choice;
            std::cout << "latency " << row.rate << " Hz " << oversampling.getCurrentValueAsText() << ": " << latency
                      << std::endl;
        }
    }
}
} // namespace host
