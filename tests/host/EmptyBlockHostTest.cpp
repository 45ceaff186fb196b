#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace
{
using host::HostedModule;

class EmptyFirstBlock : public testing::TestWithParam<HostedModule>
{
};

// Hosts do send blocks of no samples, also as the first after a prepare. That block is still the
// first one: the chain takes its settings then, so a change that arrives with the next block is
// a ramp from them (here Output from -24 dB up to 0 dB over 30 ms), not a jump.
TEST_P (EmptyFirstBlock, FirstAudioRampsFromTheSettingsOfTheEmptyBlock)
{
    constexpr double rate = 44100.0;
    auto plugin = host::load (GetParam().bundle, rate, 512);
    ASSERT_NE (plugin, nullptr);
    auto* output = host::findParameter (*plugin, "Output");
    ASSERT_NE (output, nullptr);

    host::setParameter (*output, output->getValueForText ("-24"));
    ASSERT_EQ (output->getCurrentValueAsText(), "-24.0 dB");
    plugin->prepareToPlay (rate, 512);
    ASSERT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }));
    const int latency = plugin->getLatencySamples();

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    plugin->processBlock (empty, midi);

    host::setParameter (*output, output->getValueForText ("0"));
    std::vector<float> left;
    host::run (*plugin, rate, 512, 0.2, [] (int, juce::int64 i) { return 0.1f * std::sin (0.1425f * (float) i); },
               [&] (const juce::AudioBuffer<float>& b) { left.insert (left.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples()); });

    const auto peak = [&] (int from, int count) {
        float p = 0.0f;
        for (int i = from; i < from + count; ++i)
            p = juce::jmax (p, std::abs (left[(size_t) i]));
        return p;
    };
    // 100 samples in, a 1323-sample ramp from 0.063 has reached about 0.13 of full gain.
    const float start = peak (latency, 100);
    const float settled = peak (latency + 4000, 1000);
    ASSERT_GT (settled, 0.05f);
    EXPECT_LT (start, 0.25f * settled) << "start " << start << ", settled " << settled;
    std::cout << GetParam().name << ": first 100 samples at " << start / settled << " of the settled level" << std::endl;
}

INSTANTIATE_TEST_SUITE_P (Modules, EmptyFirstBlock, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
