#include "BlockRuns.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <string>

namespace
{
using host::HostedModule;

constexpr int blockSize = 512;

class BadProcessSetup : public testing::TestWithParam<HostedModule>
{
protected:
    struct Played
    {
        int latency;
        juce::AudioBuffer<float> output;
    };

    // A fresh instance prepared at `rate` for blocks of `announced` samples, playing `input` in
    // blocks of 512.
    Played fresh (double rate, int announced, const juce::AudioBuffer<float>& input)
    {
        auto plugin = host::load (GetParam().bundle, rate, announced);
        if (plugin == nullptr)
            return { -1, {} };
        plugin->prepareToPlay (rate, announced);
        host::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }, 1000);
        auto output = host::play (*plugin, input, blockSize);
        return { plugin->getLatencySamples(), output };
    }
};

std::string finiteness (const block_runs::OutputDifference& d)
{
    return d.finite() ? "finite" : std::to_string (d.notFinite) + " samples not finite, the first at " + std::to_string (d.firstNotFinite);
}

// A host prepares with a sample rate that is no rate (0, negative, NaN) or with no block size,
// on a fresh instance and after it played at 48 kHz and stopped: the instance keeps the setup it
// had (JUCE's client starts at 44.1 kHz and 1024 samples), so it reports that setup's latency and
// plays exactly what a fresh instance prepared so plays; prepared properly again at 44.1 kHz it
// plays what a fresh instance prepared so plays. A good second prepare at 48 kHz is the row to
// compare with.
TEST_P (BadProcessSetup, KeepsThePreviousSetup)
{
    const auto input = block_runs::musicLikeInput (2, 20 * blockSize, 44100.0, 0.5f);
    const auto clientsFirstSetup = fresh (44100.0, 1024, input);
    const auto at48k = fresh (48000.0, blockSize, input);
    const auto at44k = fresh (44100.0, blockSize, input);
    ASSERT_GT (clientsFirstSetup.latency, 0);
    ASSERT_TRUE (block_runs::compareOutputs (at44k.output, at44k.output).finite());

    struct Setup
    {
        const char* what;
        double rate;
        int blockSize;
        bool good;
    };
    const Setup setups[] { { "rate 0", 0.0, blockSize, false },
                           { "rate -44100", -44100.0, blockSize, false },
                           { "rate NaN", std::numeric_limits<double>::quiet_NaN(), blockSize, false },
                           { "block size 0", 44100.0, 0, false },
                           { "48 kHz", 48000.0, blockSize, true } };

    for (const bool preparedBefore : { false, true })
    {
        for (const auto& setup : setups)
        {
            const auto what = juce::String (setup.what) + (preparedBefore ? " after 48 kHz" : " first");
            auto plugin = host::load (GetParam().bundle, 44100.0, blockSize);
            ASSERT_NE (plugin, nullptr);
            if (preparedBefore)
            {
                plugin->prepareToPlay (48000.0, blockSize);
                host::play (*plugin, input, blockSize);
                plugin->releaseResources();
            }

            plugin->prepareToPlay (setup.rate, setup.blockSize);
            const auto& expected = setup.good || preparedBefore ? at48k : clientsFirstSetup;
            host::pumpUntil ([&] { return plugin->getLatencySamples() == expected.latency; }, 1000);
            const int latency = plugin->getLatencySamples();
            const auto played = block_runs::compareOutputs (host::play (*plugin, input, blockSize), expected.output);
            EXPECT_EQ (latency, expected.latency) << what;
            EXPECT_TRUE (played.identical() && played.finite()) << what << ": " << played.describe();

            plugin->prepareToPlay (44100.0, blockSize);
            host::pumpUntil ([&] { return plugin->getLatencySamples() == at44k.latency; }, 1000);
            const auto again = block_runs::compareOutputs (host::play (*plugin, input, blockSize), at44k.output);
            EXPECT_EQ (plugin->getLatencySamples(), at44k.latency) << what << ", then 44.1 kHz";
            EXPECT_TRUE (again.identical()) << what << ", then 44.1 kHz: " << again.describe();

            std::cout << GetParam().name << " " << what << ": latency " << latency << " (" << expected.latency << " expected), "
                      << finiteness (played) << ", against the kept setup " << (played.identical() ? "bit-identical" : played.describe())
                      << "; then 44.1 kHz: latency " << plugin->getLatencySamples() << ", " << again.describe() << std::endl;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, BadProcessSetup, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
