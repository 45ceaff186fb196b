#pragma once

#include "ChainRender.h"
#include "SignalAnalysis.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <ostream>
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
// The order of two sections, `first` and `second` (settings with only that section engaged):
// the chain with both engaged must give what the chain gives running `first` alone and then,
// on that output, `second` alone; the other order must give something clearly different, so
// the pair really shows a swap. Returns the difference the swap makes, relative to the output.
template <typename Chain, typename Settings>
double expectSectionOrder (double rate, const Signals& source, const Settings& first, const Settings& second,
                           const Settings& both)
{
    const auto run = [rate] (Signals x, std::initializer_list<Settings> passes) {
        for (const auto& settings : passes)
        {
            Chain chain;
            chain.prepare (rate);
            render (chain, x, settings);
        }
        return x;
    };
    const auto difference = [] (const Signals& a, const Signals& b) {
        double worst = 0.0, peak = 0.0;
        for (size_t ch = 0; ch < a.size(); ++ch)
            for (size_t i = 0; i < a[ch].size(); ++i)
            {
                worst = std::max (worst, (double) std::abs (a[ch][i] - b[ch][i]));
                peak = std::max (peak, (double) std::abs (b[ch][i]));
            }
        return worst / std::max (peak, 1.0e-9);
    };

    const auto together = run (source, { both });
    const auto inOrder = run (source, { first, second });
    const auto swapped = run (source, { second, first });

    EXPECT_LT (difference (inOrder, together), 1.0e-4);
    const auto swapDifference = difference (swapped, together);
    EXPECT_GT (swapDifference, 0.02) << "this pair does not show the order";
    return swapDifference;
}

// Two sections of a chain, each engaged on its own settings, in the order the signal must meet them.
template <typename Settings>
struct OrderCase
{
    const char* first;
    void (*engageFirst) (Settings&);
    const char* second;
    void (*engageSecond) (Settings&);
};

template <typename Settings>
void PrintTo (const OrderCase<Settings>& c, std::ostream* os)
{
    *os << c.first << " before " << c.second;
}

// One second of a steady tone of 0.5 with a burst of 0.3 at another frequency over its middle
// third, the right channel at 0.7 of the left: material whose level and spectrum both move.
inline Signals toneWithBurst (double rate, double toneHz, double burstHz)
{
    const auto n = (size_t) rate;
    Signals x (2, std::vector<float> (n));
    for (size_t i = 0; i < n; ++i)
    {
        const auto w = 2.0 * 3.141592653589793 * (double) i / rate;
        const float burst = i >= n / 3 && i < 2 * n / 3 ? (float) (0.3 * std::sin (burstHz * w)) : 0.0f;
        x[0][i] = (float) (0.5 * std::sin (toneHz * w)) + burst;
        x[1][i] = 0.7f * x[0][i];
    }
    return x;
}

// expectSectionOrder for one pair, from neutral settings; prints what a swap would change.
template <typename Chain, typename Settings>
void expectOrderCase (double rate, const Signals& source, const OrderCase<Settings>& c)
{
    Settings first, second, both;
    c.engageFirst (first);
    c.engageSecond (second);
    c.engageFirst (both);
    c.engageSecond (both);

    const auto swap = expectSectionOrder<Chain> (rate, source, first, second, both);
    std::cout << c.first << " before " << c.second << ": swapping them changes the output by " << swap << std::endl;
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
