#include "PluginCalls.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>
#include <limits>

// What a host does to each module between blocks, and what the module's binary (our code and
// JUCE's VST3 client alike) then asks of the heap and of locks inside the blocks on the audio
// thread: no heap call ever, and in steady playback no lock that could wait either.
namespace
{
struct Module
{
    const char* name;
    const char* bundle;
};

const Module modules[] { { "bass", BRAXOBASS_BUNDLE }, { "vocals", BRAXOVOCALS_BUNDLE },
                         { "guitars", BRAXOGUITARS_BUNDLE }, { "drums", BRAXODRUMS_BUNDLE } };

constexpr int blockSize = 512;
constexpr int blocksPerCase = 240;

// A host's transport, playing: the VST3 client then takes parameter changes in the block only.
struct PlayingTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setIsPlaying (true);
        position.setTimeInSamples (samplesPlayed);
        return position;
    }

    juce::int64 samplesPlayed = 0;
};

class AudioThread : public testing::TestWithParam<Module>
{
protected:
    void SetUp() override
    {
        plugin = host::load (GetParam().bundle, 44100.0, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        ASSERT_TRUE (plugin_calls::watchBundle (GetParam().bundle));
        // The counter must see the module's own calls, or every figure below would read 0.
        ASSERT_GT (plugin_calls::during ([&] { plugin->prepareToPlay (44100.0, blockSize); }).heap, 0)
            << "the module's heap calls do not reach the test's heap functions";
        buffer.setSize (2, blockSize);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    // One block of noise; the calls the module made inside processBlock.
    plugin_calls::Calls processOneBlock()
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
        const auto calls = plugin_calls::during ([&] { plugin->processBlock (buffer, midi); });
        transport.samplesPlayed += blockSize;
        return calls;
    }

    PlayingTransport transport;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::Random random { 7 };
};

// A host's action before a block; `block` counts from 0 within the case. Parameter values that
// change reach JUCE's parameter listeners under their lock, so only a case that changes none
// must take no lock at all.
struct HostCase
{
    const char* name;
    void (*beforeBlock) (juce::AudioPluginInstance&, int block, const juce::MemoryBlock& savedState);
    bool changesNoValue = false;
};

bool isOwnParameter (const juce::AudioProcessorParameter& p)
{
    const auto name = p.getName (100);
    return name != "Bypass" && name != "Program" && name != "Oversampling";
}

const HostCase hostCases[] {
    { "steady playback", [] (juce::AudioPluginInstance&, int, const juce::MemoryBlock&) {}, true },
    { "every parameter automated",
      [] (juce::AudioPluginInstance& plugin, int block, const juce::MemoryBlock&) {
          // A new value for each of the module's parameters before every block, as an automation
          // lane sends it (the oversampling switch is measured on its own).
          int index = 0;
          for (auto* p : plugin.getParameters())
              if (isOwnParameter (*p))
                  p->setValue (std::fmod (0.37f * (float) block + 0.11f * (float) index++, 1.0f));
      } },
    { "bypass switched on and off",
      [] (juce::AudioPluginInstance& plugin, int block, const juce::MemoryBlock&) {
          if (auto* bypass = host::findParameter (plugin, "Bypass"))
              bypass->setValue (block % 2 == 0 ? 1.0f : 0.0f);
      } },
    { "program changed by the host",
      [] (juce::AudioPluginInstance& plugin, int block, const juce::MemoryBlock&) {
          if (block % 20 == 0)
              plugin.setCurrentProgram ((block / 20 * 3 + 1) % juce::jmax (1, plugin.getNumPrograms()));
      } },
    { "state restored by the host",
      [] (juce::AudioPluginInstance& plugin, int block, const juce::MemoryBlock& savedState) {
          if (block % 20 == 0)
              plugin.setStateInformation (savedState.getData(), (int) savedState.getSize());
      } },
};

TEST_P (AudioThread, NoHeapCallWhateverTheHostDoesAndNoLockInSteadyPlayback)
{
    // A state that differs from where the cases leave the module, so each restore changes values;
    // the values set here reach the module in the first block.
    for (auto* p : plugin->getParameters())
        if (isOwnParameter (*p))
            host::setParameter (*p, 0.3f);
    const auto savedState = host::saveState (*plugin);
    EXPECT_EQ (processOneBlock().heap, 0);

    for (const auto& hostCase : hostCases)
    {
        long total = 0, worst = 0, locks = 0;
        for (int block = 0; block < blocksPerCase; ++block)
        {
            hostCase.beforeBlock (*plugin, block, savedState);
            const auto calls = processOneBlock();
            total += calls.heap;
            worst = juce::jmax (worst, calls.heap);
            locks += calls.locks;
        }
        EXPECT_EQ (total, 0) << hostCase.name << ": up to " << worst << " per block";
        if (hostCase.changesNoValue)
            EXPECT_EQ (locks, 0) << hostCase.name;
        std::cout << GetParam().name << ", " << hostCase.name << ": " << total << " heap calls, " << locks
                  << " lock calls in " << blocksPerCase << " blocks" << std::endl;
    }
}

// What a host should not send, inside the blocks on the audio thread: samples that are not
// numbers, a parameter value that is not one, blocks longer than it announced. None of it makes a
// heap call or takes a lock that could wait.
TEST_P (AudioThread, NoHeapCallOrLockForWhatAHostShouldNotSend)
{
    processOneBlock();
    auto* output = host::findParameter (*plugin, "Output");
    ASSERT_NE (output, nullptr);

    juce::AudioBuffer<float> storage (2, 16384);
    for (const int length : { blockSize, 4 * blockSize, 16384 })
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                storage.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
        storage.setSample (0, length / 3, std::numeric_limits<float>::quiet_NaN());
        storage.setSample (1, length - 1, std::numeric_limits<float>::infinity());
        output->setValue (std::numeric_limits<float>::quiet_NaN());

        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, length);
        const auto calls = plugin_calls::during ([&] { plugin->processBlock (block, midi); });
        transport.samplesPlayed += length;
        EXPECT_EQ (calls.heap, 0) << length << " samples";
        EXPECT_EQ (calls.locks, 0) << length << " samples";
    }
}

// An oversampling switch reports the new latency from the audio thread. What that costs in heap
// and lock calls is measured here and printed, not held to a figure: the switch is a discontinuity the
// user asked for. The switch itself must really happen inside the block.
TEST_P (AudioThread, OversamplingSwitchReportsItsLatencyFromTheBlock)
{
    auto* oversampling = host::findParameter (*plugin, "Oversampling");
    ASSERT_NE (oversampling, nullptr);
    ASSERT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }));
    processOneBlock();

    // Every step changes the latency (4X and 8X of the IIR oversamplers have the same).
    for (const int choice : { 0, 1, 2, 0, 3, 1 })
    {
        const int latencyBefore = plugin->getLatencySamples();
        oversampling->setValue (host::choiceValue (choice, 4));
        const auto calls = processOneBlock();
        EXPECT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() != latencyBefore; }))
            << "switch to " << oversampling->getCurrentValueAsText() << " reported no new latency";
        std::cout << GetParam().name << ", switch to " << oversampling->getCurrentValueAsText() << ": " << calls.heap
                  << " heap calls, " << calls.locks << " lock calls in the block, latency " << latencyBefore
                  << " -> " << plugin->getLatencySamples() << std::endl;
        processOneBlock();
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, AudioThread, testing::ValuesIn (modules),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
