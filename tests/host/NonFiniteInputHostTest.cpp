#include "BlockRuns.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <string>
#include <tuple>

namespace
{
using host::HostedModule;

constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 40;
constexpr int badBlock = 8;

// How the host runs the instance around the bad sample: at an oversampling choice (-1: the
// default), and with its bypass on from the first block until a few blocks after the bad one,
// so the bypassed output carries it and the chain that goes on behind the bypass has it in its
// state when processing resumes.
struct HostMode
{
    const char* name;
    int oversampling;
    bool bypassed;
};

void PrintTo (const HostMode& mode, std::ostream* os) { *os << mode.name; }

const HostMode hostModes[] { { "Processed", -1, false }, { "Bypassed", -1, true }, { "At1X", 0, false }, { "At8X", 3, false } };

using Param = std::tuple<HostedModule, HostMode>;

class NonFiniteInput : public testing::TestWithParam<Param>
{
protected:
    const HostedModule& module() const { return std::get<0> (GetParam()); }
    const HostMode& mode() const { return std::get<1> (GetParam()); }

    // A fresh instance prepared as the mode says, playing `input` in blocks of the prepared size.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        auto plugin = host::load (module().bundle, rate, blockSize);
        if (plugin == nullptr)
            return {};
        if (mode().oversampling >= 0)
            host::setParameter (*host::findParameter (*plugin, "Oversampling"), host::choiceValue (mode().oversampling, 4));
        plugin->prepareToPlay (rate, blockSize);

        auto* bypass = host::findParameter (*plugin, "Bypass");
        EXPECT_NE (bypass, nullptr);
        return host::play (*plugin, input, blockSize, [&] (int block) {
            if (mode().bypassed && bypass != nullptr && (block == 0 || block == badBlock + 4))
                host::setParameter (*bypass, block == 0 ? 1.0f : 0.0f);
        });
    }
};

// A NaN or infinity in the host's input is silence: the output is that of an instance given 0
// in its place, bit for bit, and finite from that sample on, at the first, a middle and the last
// sample of a block.
TEST_P (NonFiniteInput, IsSilenceFromThatSampleOn)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, float> badValues[] { { "NaN", std::numeric_limits<float>::quiet_NaN() }, { "+Inf", inf },
                                                      { "-Inf", -inf } };
    const auto input = block_runs::musicLikeInput (2, numBlocks * blockSize, rate, 0.5f);

    for (const int position : { 0, 200, blockSize - 1 })
    {
        const int sample = badBlock * blockSize + position;
        auto zeroed = input;
        zeroed.setSample (0, sample, 0.0f);
        const auto reference = render (zeroed);
        ASSERT_EQ (reference.getNumSamples(), input.getNumSamples());
        ASSERT_TRUE (block_runs::compareOutputs (reference, reference).finite());

        for (const auto& [name, value] : badValues)
        {
            auto hostile = input;
            hostile.setSample (0, sample, value);
            const auto difference = block_runs::compareOutputs (render (hostile), reference);
            EXPECT_TRUE (difference.identical() && difference.finite())
                << name << " at sample " << position << " of block " << badBlock << " (" << sample << "): " << difference.describe();
            std::cout << module().name << " " << mode().name << ": " << name << " at sample " << position << " of a block: "
                      << difference.describe() << std::endl;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, NonFiniteInput, testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (hostModes)),
                          [] (const testing::TestParamInfo<Param>& info) {
                              return std::string (std::get<0> (info.param).name) + "_" + std::get<1> (info.param).name;
                          });
} // namespace
