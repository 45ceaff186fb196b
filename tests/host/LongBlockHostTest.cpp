#include "BlockRuns.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <tuple>

namespace
{
using host::HostedModule;

constexpr double rate = 44100.0;
constexpr float ceiling = 0.966f; // the output limiter's

using Param = std::tuple<HostedModule, int>;

class LongBlock : public testing::TestWithParam<Param>
{
protected:
    const HostedModule& module() const { return std::get<0> (GetParam()); }
    int announced() const { return std::get<1> (GetParam()); }

    // A fresh instance driven as hard as its knobs go, prepared for blocks of the announced
    // size, playing `input` in blocks of `blockSize`; `latency` gets what it reports.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize, int& latency)
    {
        auto plugin = host::load (module().bundle, rate, announced());
        if (plugin == nullptr)
            return {};
        for (const char* name : module().loudest)
            host::setParameter (*host::findParameter (*plugin, name), 1.0f);
        plugin->prepareToPlay (rate, announced());
        host::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }, 1000);
        latency = plugin->getLatencySamples();
        return host::play (*plugin, input, blockSize);
    }
};

// Hot music-like noise (+12 dB over full scale) sent in blocks longer than the host announced
// (four times as long, and 16384 samples): the output is that of the same audio sent in blocks
// of the announced size, bit for bit, and a limited module stays under its ceiling once the
// lookahead has passed.
TEST_P (LongBlock, IsTheSameAsBlocksOfTheAnnouncedSize)
{
    for (const int length : { 4 * announced(), 16384 })
    {
        const auto input = block_runs::musicLikeInput (2, 3 * length, rate, 4.0f);
        int latency = 0, referenceLatency = 0;
        const auto reference = render (input, announced(), referenceLatency);
        const auto ours = render (input, length, latency);
        ASSERT_EQ (ours.getNumSamples(), input.getNumSamples());
        EXPECT_EQ (latency, referenceLatency);

        const auto difference = block_runs::compareOutputs (ours, reference);
        EXPECT_TRUE (difference.identical() && difference.finite())
            << "blocks of " << length << " against " << announced() << ": " << difference.describe();

        float peak = 0.0f;
        for (int ch = 0; ch < ours.getNumChannels(); ++ch)
            peak = juce::jmax (peak, ours.getMagnitude (ch, latency, ours.getNumSamples() - latency));
        if (module().limited)
        {
            EXPECT_LE (peak, ceiling) << "blocks of " << length;
            EXPECT_GT (peak, 0.9f) << "blocks of " << length << ": the limiter is really driven";
        }
        std::cout << module().name << ": blocks of " << length << " announced as " << announced() << ": "
                  << difference.describe() << ", peak " << peak << " after " << latency << " samples" << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, LongBlock, testing::Combine (testing::ValuesIn (host::hostedModules()), testing::Values (32, 64, 512)),
                          [] (const testing::TestParamInfo<Param>& info) {
                              return std::string (std::get<0> (info.param).name) + "_" + std::to_string (std::get<1> (info.param));
                          });
} // namespace
