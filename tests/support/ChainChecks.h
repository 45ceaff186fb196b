#pragma once

#include "ChainRender.h"
#include "SignalAnalysis.h"
#include <functional>
#include <gtest/gtest.h>

// Checks that hold for every chain that returns three gain reductions per block.
namespace chainrender
{
// Each block must report the largest reduction each section reached in it. Processing one sample
// per block shows every sample's value (and, with steady settings, the very same audio); the
// blocks of 512 must report the maxima of their samples. Returns the overall maxima.
template <typename Chain, typename Settings>
std::array<float, 3> expectBlockResultsAreSampleMaxima (double rate, const Signals& source, const Settings& settings)
{
    Chain blocks, samples;
    blocks.prepare (rate);
    samples.prepare (rate);
    auto a = source, b = source;
    const auto blockResults = render (blocks, a, settings, 512);
    const auto sampleResults = render (samples, b, settings, 1);
    EXPECT_EQ (a, b);

    for (size_t block = 0; block < blockResults.size(); ++block)
    {
        const auto end = std::min (sampleResults.size(), (block + 1) * 512);
        const std::vector<std::array<float, 3>> inBlock (sampleResults.begin() + (long) block * 512,
                                                         sampleResults.begin() + (long) end);
        EXPECT_EQ (blockResults[block], largest (inBlock)) << "block " << block;
    }
    return largest (blockResults);
}

// A mono buffer runs one channel whose detectors see it alone: a stereo pair of equal channels
// must come out the same, sample for sample, and a third channel must be left as it was.
template <typename Chain, typename Settings>
std::array<float, 3> expectMonoMatchesEqualStereoChannels (double rate, const std::vector<float>& source,
                                                          const Settings& settings)
{
    Signals mono { source }, stereo { source, source, source };
    Chain monoChain, stereoChain;
    monoChain.prepare (rate);
    stereoChain.prepare (rate);
    const auto monoResults = render (monoChain, mono, settings);
    const auto stereoResults = render (stereoChain, stereo, settings);

    EXPECT_EQ (stereo[0], mono[0]);
    EXPECT_EQ (stereo[1], mono[0]);
    EXPECT_EQ (stereo[2], source);
    EXPECT_EQ (stereoResults, monoResults);
    return largest (monoResults);
}

// Neutral settings: the audio passes bit for bit (a third channel too) and nothing is reported,
// whatever the block sizes.
template <typename Chain, typename Settings>
void expectNeutralSettingsPassAudio (double rate)
{
    Chain chain;
    chain.prepare (rate);
    const auto x = noise (3, 9000, 1.0f, 7);
    auto y = x;
    for (const int blockSize : { 512, 1, 17 })
        EXPECT_EQ (largest (render (chain, y, Settings {}, blockSize)), (std::array<float, 3> {}));
    EXPECT_EQ (y, x);
}
// One setting of a chain's equaliser and the analogue response it must have.
template <typename Settings>
struct EqCase
{
    const char* name;
    double rate;
    std::function<void (Settings&)> set;
    std::function<std::complex<double> (const measure::Prototype&, double)> expected;
};

template <typename Settings>
void PrintTo (const EqCase<Settings>& c, std::ostream* os)
{
    *os << c.name << " at " << c.rate << " Hz";
}

// The impulse response of a freshly prepared chain, dynamics off, against the analogue
// prototypes of its bands from 20 Hz to 0.45 x the rate.
template <typename Chain, typename Settings>
void expectEqMatchesPrototypes (const EqCase<Settings>& c)
{
    using namespace measure;
    Settings settings;
    c.set (settings);
    Chain chain;
    chain.prepare (c.rate);
    const auto ir = impulseResponse (chain, settings, 1 << 16);

    const Prototype prototype { c.rate };
    double worst = 0.0;
    for (int i = 0; i <= 60; ++i)
    {
        const double f = 20.0 * std::pow (0.45 * c.rate / 20.0, i / 60.0);
        const double expected = toDb (std::abs (c.expected (prototype, f)));
        const double measured = toDb (std::abs (responseAt (ir, f, c.rate)));
        EXPECT_NEAR (measured, expected, 0.01) << "at " << f << " Hz";
        worst = std::max (worst, std::abs (measured - expected));
    }
    std::cout << "[ measured ] worst error " << worst << " dB\n";
}
} // namespace chainrender
