#include "GuitarChain.h"
#include "ChainRender.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

using namespace chainrender;
using namespace measure;

namespace
{
constexpr double rate = 48000.0;

struct BandCase
{
    double frequency;
    double levelDb;
    float amount;
};

void PrintTo (const BandCase& c, std::ostream* os)
{
    *os << c.frequency << " Hz at " << c.levelDb << " dB, amount " << c.amount;
}

struct BandResult
{
    float grDb;           // reported in the last block
    float largestLateGr;  // over the second half
    double toneCutDb;     // the tone's level change over the second half
    Signals output;
    std::vector<float> input;
};

// A steady stereo tone through the chain with one section set by `set`.
template <typename Set>
BandResult runTone (const BandCase& c, int resultIndex, Set&& set)
{
    const int n = (int) rate;
    const auto amplitude = (float) std::pow (10.0, c.levelDb / 20.0);
    const auto tone = fadedIn (sine (n, c.frequency, rate, amplitude), 960);
    Signals x { tone, tone };
    bgtr::GuitarSettings settings;
    set (settings, c.amount);
    bgtr::GuitarChain chain;
    chain.prepare (rate);
    const auto results = render (chain, x, settings);
    const double cut = toDb (toneAmplitude (x[0].data(), n / 2, n / 2, c.frequency, rate) / amplitude);
    return { results.back()[(size_t) resultIndex], largest (results, results.size() / 2)[(size_t) resultIndex], cut, x, tone };
}

double chugBandDb (double frequency)
{
    return toDb (std::abs (Prototype { rate }.lowPass (frequency, 220.0, 0.7071)));
}

auto setChug = [] (bgtr::GuitarSettings& s, float amount) { s.chug = amount; };

class ChugSlope : public testing::TestWithParam<BandCase> {};

// Above its threshold (-8 - 16 x chug dB) the low band's reduction grows by the slope 0.5 + 0.25
// x chug per dB: doubling the level adds 6.02 x slope dB. The peak envelope sags between the
// peaks of a low tone, so the level it reports sits up to a dB or so under the tone's peak.
TEST_P (ChugSlope, ReductionGrowsByTheSlopeAboveTheThreshold)
{
    const auto c = GetParam();
    const auto a = runTone (c, 0, setChug);
    const auto b = runTone ({ c.frequency, c.levelDb + toDb (2.0), c.amount }, 0, setChug);

    const double slope = 0.5 + 0.25 * c.amount;
    const double law = (c.levelDb + chugBandDb (c.frequency) - (-8.0 - 16.0 * c.amount)) * slope;
    std::cout << "[ measured ] reduction " << a.largestLateGr << " dB (law at the tone's peak " << law << "), "
              << b.largestLateGr - a.largestLateGr << " dB more at twice the level (law " << toDb (2.0) * slope << ")\n";
    EXPECT_NEAR (b.largestLateGr - a.largestLateGr, toDb (2.0) * slope, 0.01);
    EXPECT_LE (a.largestLateGr, law + 0.05);
    EXPECT_GE (a.largestLateGr, law - 1.5 * slope);
}

INSTANTIATE_TEST_SUITE_P (Tones, ChugSlope, testing::Values (
    BandCase { 60.0, -14.0, 0.5f }, BandCase { 100.0, -6.0, 0.25f }, BandCase { 150.0, -20.0, 1.0f },
    BandCase { 40.0, -12.0, 0.75f }));

// Far over the threshold the reduction stops at 12 dB, taken off the band alone: the tone comes
// out at |1 + (g - 1) H| of the band filter H.
TEST (ChugTone, StopsAtTwelveDbOnTheBandAlone)
{
    const auto r = runTone ({ 60.0, -6.0, 1.0f }, 0, setChug);
    const auto band = Prototype { rate }.lowPass (60.0, 220.0, 0.7071);
    const double expectedCut = toDb (std::abs (1.0 + (std::pow (10.0, -12.0 / 20.0) - 1.0) * band));
    std::cout << "[ measured ] reduction " << r.grDb << " dB, tone " << r.toneCutDb << " dB (expected " << expectedCut << ")\n";
    EXPECT_NEAR (r.grDb, 12.0f, 1.0e-4f);
    EXPECT_NEAR (r.toneCutDb, expectedCut, 0.005);
}

// Under the threshold, or with the tone above the band, chug does not touch a sample.
TEST (ChugTone, LeavesQuietLowsAndHighTonesUntouched)
{
    for (const auto& c : { BandCase { 60.0, -30.0, 1.0f }, BandCase { 100.0, -14.0, 0.25f }, BandCase { 2000.0, -1.0, 1.0f } })
    {
        const auto r = runTone (c, 0, setChug);
        EXPECT_EQ (r.largestLateGr, 0.0f) << c.frequency << " Hz";
        EXPECT_EQ (r.output[0], r.input) << c.frequency << " Hz";
    }
}

// On a mix the low note is held down, while the bright part above the band changes only by what
// the band filter lets through of it.
TEST (ChugTone, LeavesWhatIsAboveTheBand)
{
    const int n = (int) rate;
    const auto low = sine (n, 70.0, rate, 0.5f), high = sine (n, 2500.0, rate, 0.3f);
    std::vector<float> mix ((size_t) n);
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] = low[i] + high[i];
    Signals x { mix, mix };
    bgtr::GuitarSettings settings;
    settings.chug = 1.0f;
    bgtr::GuitarChain chain;
    chain.prepare (rate);
    render (chain, x, settings);

    const double lowCut = toDb (toneAmplitude (x[0].data(), n / 2, n / 2, 70.0, rate) / 0.5);
    const double highCut = toDb (toneAmplitude (x[0].data(), n / 2, n / 2, 2500.0, rate) / 0.3);
    const auto leak = Prototype { rate }.lowPass (2500.0, 220.0, 0.7071);
    const double expectedHigh = toDb (std::abs (1.0 + (std::pow (10.0, -12.0 / 20.0) - 1.0) * leak));
    std::cout << "[ measured ] 70 Hz " << lowCut << " dB, 2.5 kHz " << highCut << " dB (expected " << expectedHigh << ")\n";
    EXPECT_LT (lowCut, -6.0);
    EXPECT_NEAR (highCut, expectedHigh, 0.005);
}

class DeHarshTone : public testing::TestWithParam<BandCase> {};

// De-harsh cuts the 3.4 kHz band (Q 0.9, unity at its centre) by (band dB - full dB + 13) x
// (0.6 x de-harsh + 0.6), at most 10 x de-harsh dB, nothing when negative.
TEST_P (DeHarshTone, CutsTheHarshBandByItsLaw)
{
    const auto c = GetParam();
    const auto r = runTone (c, 1, [] (bgtr::GuitarSettings& s, float amount) { s.deHarsh = amount; });

    const auto band = Prototype { rate }.bandPass (c.frequency, 3400.0, 0.9);
    const double excess = (toDb (std::abs (band)) + 13.0) * (0.6 * c.amount + 0.6);
    const double expectedGr = std::clamp (excess, 0.0, 10.0 * c.amount);
    const double expectedCut = toDb (std::abs (1.0 + (std::pow (10.0, -expectedGr / 20.0) - 1.0) * band));
    std::cout << "[ measured ] reduction " << r.grDb << " dB (law " << expectedGr << "), tone " << r.toneCutDb
              << " dB (expected " << expectedCut << ")\n";

    EXPECT_NEAR (r.grDb, expectedGr, 0.15);
    EXPECT_NEAR (r.toneCutDb, expectedCut, 0.05);
    if (expectedGr == 0.0)
    {
        // Only the first milliseconds, before the band filter has settled on the tone, are touched.
        EXPECT_LT (r.largestLateGr, 1.0e-3f);
        EXPECT_NEAR (r.toneCutDb, 0.0, 1.0e-5);
    }
}

INSTANTIATE_TEST_SUITE_P (Tones, DeHarshTone, testing::Values (
    BandCase { 3400.0, -6.0, 1.0f }, BandCase { 3400.0, -20.0, 0.5f }, BandCase { 1000.0, -6.0, 1.0f },
    BandCase { 6000.0, -6.0, 0.7f }, BandCase { 9000.0, -6.0, 1.0f }, BandCase { 200.0, -6.0, 1.0f }));

// The full-band compressor in place: its curve (threshold -30 x compress dB, ratio 4 x compress
// + 2, 6 dB knee) with the output made up to the input level.
TEST (GuitarCompressor, SettlesOnItsCurveAtTheInputLevel)
{
    bgtr::GuitarSettings settings;
    settings.compress = 0.5f;
    bgtr::GuitarChain chain;
    chain.prepare (rate);

    const auto loud = square ((int) (4.0 * rate), 60, 0.5f);
    Signals x { loud, loud };
    const auto results = render (chain, x, settings);

    const double expectedGr = 0.75 * (toDb (0.5) + 15.0);
    EXPECT_NEAR (results.back()[2], expectedGr, 0.01);
    EXPECT_NEAR (toDb (std::abs (x[0].back())), toDb (0.5), 0.02);

    std::cout << "[ measured ] reduction " << results.back()[2] << " dB (curve " << expectedGr << ")\n";
}

// Time from a share a to a share b of a one-pole's move, in samples: tau x ln ((1 - a) / (1 - b)).
double timeConstantMs (const std::vector<std::array<float, 3>>& perSample, double from, double to, double lo, double hi)
{
    auto firstAt = [&] (double share) {
        for (size_t i = 0; i < perSample.size(); ++i)
            if ((perSample[i][2] - from) / (to - from) >= share)
                return (double) i;
        return -1.0;
    };
    return 1000.0 * (firstAt (hi) - firstAt (lo)) / std::log ((1.0 - lo) / (1.0 - hi)) / rate;
}

// The reduction's own times: 8 ms attack and 120 ms release, measured past the detector's
// settling on one-sample blocks.
TEST (GuitarCompressor, AttackAndReleaseTimes)
{
    bgtr::GuitarSettings settings;
    settings.compress = 0.5f;
    bgtr::GuitarChain chain;
    chain.prepare (rate);
    const double gr = 0.75 * (toDb (0.5) + 15.0);

    const auto loud = square ((int) (0.2 * rate), 60, 0.5f);
    Signals x { loud, loud };
    const double attack = timeConstantMs (render (chain, x, settings, 1), 0.0, gr, 0.4, 0.8);

    const auto quiet = square ((int) (0.5 * rate), 60, 0.001f);
    Signals y { quiet, quiet };
    const double release = timeConstantMs (render (chain, y, settings, 1), gr, 0.0, 0.4, 0.8);
    std::cout << "[ measured ] attack " << attack << " ms, release " << release << " ms\n";
    EXPECT_NEAR (attack, 8.0, 0.2);
    EXPECT_NEAR (release, 120.0, 2.0);
}
} // namespace
