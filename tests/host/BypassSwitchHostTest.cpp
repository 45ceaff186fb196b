#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <iostream>

namespace
{
using host::HostedModule;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

class BypassSwitch : public testing::TestWithParam<HostedModule>
{
protected:
    void SetUp() override
    {
        plugin = host::load (GetParam().bundle, rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        bypass = host::findParameter (*plugin, "Bypass");
        ASSERT_NE (bypass, nullptr);
        plugin->prepareToPlay (rate, blockSize);
        ASSERT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }));
        latency = plugin->getLatencySamples();
    }

    // Plays `blocks` blocks from `first` on, bypassed or not as `bypassed (block)` says (the host
    // switches between blocks), with the input `source (sample index)` on every channel; hands
    // each bypassed output sample to `check (sample index, value)`.
    void play (int first, int blocks, const std::function<bool (int)>& bypassed, const std::function<float (juce::int64)>& source,
               const std::function<void (juce::int64, float)>& check)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = first; block < first + blocks; ++block)
        {
            const bool off = bypassed (block);
            host::setParameter (*bypass, off ? 1.0f : 0.0f);
            const auto start = (juce::int64) block * blockSize;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, source (start + i));
            plugin->processBlock (buffer, midi);
            if (off)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        check (start + i, buffer.getSample (ch, i));
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioProcessorParameter* bypass = nullptr;
    int latency = 0;
};

// Bypassed, processed for a while with silence in, then bypassed again: what comes out of the
// second bypass is the silence that went in, not the end of the first bypass.
TEST_P (BypassSwitch, SecondBypassPlaysNoOldAudio)
{
    const auto source = [] (juce::int64 i) { return i < 8 * blockSize ? 0.9f : 0.0f; };
    const auto bypassed = [] (int block) { return block < 8 || block >= 108; };

    float stale = 0.0f;
    play (0, 8, bypassed, source, [] (juce::int64, float) {});
    play (8, 102, bypassed, source, [&] (juce::int64, float v) { stale = juce::jmax (stale, std::abs (v)); });

    EXPECT_EQ (stale, 0.0f);
    std::cout << GetParam().name << ": largest stale sample " << stale << std::endl;
}

// While a signal plays, the host switches bypass on, off and on again: every bypassed sample is
// the input of exactly `latency` samples before, from the first bypassed sample on.
TEST_P (BypassSwitch, BypassedOutputIsAlwaysTheDelayedInput)
{
    const auto source = [] (juce::int64 i) { return 0.5f * std::sin (0.0137f * (float) i) + 0.001f * (float) (i % 7); };
    const auto bypassed = [] (int block) { return (block >= 10 && block < 20) || block >= 30; };

    float worst = 0.0f;
    juce::int64 firstWrong = -1;
    play (0, 40, bypassed, source, [&] (juce::int64 i, float v) {
        const float expected = i >= latency ? source (i - latency) : 0.0f;
        const float error = std::abs (v - expected);
        if (error > worst)
        {
            worst = error;
            if (firstWrong < 0)
                firstWrong = i;
        }
    });

    EXPECT_EQ (worst, 0.0f) << "first wrong at sample " << firstWrong << " (latency " << latency << ")";
}

// Bypass switched on during a loud passage and off again in a quiet one, while the signal plays:
// from the first block processed again, the output is exactly that of an instance that never
// stopped processing, with none of the audio the chain held when bypass began.
TEST_P (BypassSwitch, SwitchingBackResumesAsIfNeverBypassed)
{
    auto reference = host::load (GetParam().bundle, rate, blockSize);
    ASSERT_NE (reference, nullptr);
    reference->prepareToPlay (rate, blockSize);
    ASSERT_TRUE (host::pumpUntil ([&] { return reference->getLatencySamples() == latency; }));

    const auto source = [] (juce::int64 i) { return (i < 12 * blockSize ? 0.8f : 0.05f) * std::sin (0.031f * (float) i); };
    juce::AudioBuffer<float> ours (2, blockSize), theirs (2, blockSize);
    juce::MidiBuffer midi;
    float worst = 0.0f;
    int firstWrongBlock = -1;
    for (int block = 0; block < 30; ++block)
    {
        const bool off = block >= 10 && block < 20;
        host::setParameter (*bypass, off ? 1.0f : 0.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float x = source ((juce::int64) block * blockSize + i);
                ours.setSample (ch, i, x);
                theirs.setSample (ch, i, x);
            }
        plugin->processBlock (ours, midi);
        reference->processBlock (theirs, midi);
        if (off)
            continue;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float error = std::abs (ours.getSample (ch, i) - theirs.getSample (ch, i));
                if (error > worst && firstWrongBlock < 0)
                    firstWrongBlock = block;
                worst = juce::jmax (worst, error);
            }
    }

    EXPECT_EQ (worst, 0.0f) << "first differing block " << firstWrongBlock;
    std::cout << GetParam().name << ": largest difference after bypass " << worst << std::endl;
}

INSTANTIATE_TEST_SUITE_P (Modules, BypassSwitch, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
