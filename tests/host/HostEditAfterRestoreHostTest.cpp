#include "ComponentState.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace
{
using host::HostedModule;

class HostEditAfterRestore : public testing::TestWithParam<HostedModule>
{
protected:
    void SetUp() override
    {
        plugin = host::load (GetParam().bundle);
        ASSERT_NE (plugin, nullptr);
    }

    juce::AudioProcessorParameter& parameter (const char* name)
    {
        auto* p = host::findParameter (*plugin, name);
        EXPECT_NE (p, nullptr) << name;
        return *p;
    }

    // Blocks as a stopped host sends them, then the message loop runs: JUCE's host hands what the
    // plug-in reports after a block back to its edit controller (at once on its message thread,
    // from a timer otherwise).
    void playBlocks (int count)
    {
        host::run (*plugin, 44100.0, 512, count * 512 / 44100.0, [] (int, juce::int64) { return 0.0f; },
                   [] (const juce::AudioBuffer<float>&) {});
        host::pump (200);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// A restore is done once it returns: nothing it left behind may come back after the next blocks
// as a change of the plug-in's own and overwrite what the host set since.
TEST_P (HostEditAfterRestore, TheHostsEditOutlivesTheNextBlocks)
{
    plugin->prepareToPlay (44100.0, 512);
    if (GetParam().program >= 0)
        plugin->setCurrentProgram (GetParam().program);
    host::restoreState (*plugin, host::saveState (*plugin));

    auto& output = parameter ("Output");
    host::setParameter (output, output.getValueForText ("-19.6"));
    playBlocks (2);

    const auto saved = host::savedValues (*plugin)["output"];
    std::cout << GetParam().name << ": Output set to -19.6 dB after the restore, saved as " << saved << std::endl;
    ASSERT_TRUE (saved.containsOnly ("0123456789.-")) << saved;
    EXPECT_NEAR (saved.getDoubleValue(), -19.6, 1.0e-4) << saved;
}

// The oversampling a host chooses after a restore is the one that runs, with its latency.
TEST_P (HostEditAfterRestore, TheHostsOversamplingChoiceSetsTheLatency)
{
    auto& oversampling = parameter ("Oversampling");
    host::setParameter (oversampling, host::choiceValue (2, 4));
    host::restoreState (*plugin, host::saveState (*plugin));

    plugin->releaseResources();
    plugin->prepareToPlay (44100.0, 512);
    host::setParameter (oversampling, host::choiceValue (0, 4));
    playBlocks (2);
    playBlocks (2); // a value handed back late would switch the oversampling again here

    const auto expected = GetParam().latencyAt44kHz1X;
    host::pumpUntil ([&] { return plugin->getLatencySamples() == expected; }, 1000);
    const auto saved = host::savedValues (*plugin)["oversampling"];
    std::cout << GetParam().name << ": 1X chosen after restoring 4X, latency " << plugin->getLatencySamples()
              << ", oversampling saved as " << saved << std::endl;
    EXPECT_EQ (plugin->getLatencySamples(), expected);
    ASSERT_TRUE (saved.containsOnly ("0123456789.-")) << saved;
    EXPECT_EQ (saved.getDoubleValue(), 0.0) << saved;
}

INSTANTIATE_TEST_SUITE_P (Modules, HostEditAfterRestore, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
