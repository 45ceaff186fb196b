#include "VocalChain.h"
#include "ChainRender.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

using namespace chainrender;
using namespace measure;

namespace
{
constexpr double rate = 48000.0;

struct DeEssCase
{
    double frequency;
    float deEss;
};

void PrintTo (const DeEssCase& c, std::ostream* os) { *os << c.frequency << " Hz, de-ess " << c.deEss; }

class VocalDeEsser : public testing::TestWithParam<DeEssCase> {};

// A steady tone's reduction follows the de-esser's law: the 5.5 kHz high-passed band against the
// whole signal, (band dB - full dB + 10) x (0.8 de-ess + 0.6), at most 12 x de-ess dB, nothing
// when negative. The cut is taken off the band alone, so the tone comes out at |1 + (g - 1) H|.
TEST_P (VocalDeEsser, CutsTheSibilanceBandByItsLaw)
{
    const auto c = GetParam();
    const int n = (int) rate;
    const auto tone = fadedIn (sine (n, c.frequency, rate, 0.5f), 960);
    Signals x { tone, tone };
    bvox::VocalsSettings settings;
    settings.deEss = c.deEss;
    bvox::VocalChain chain;
    chain.prepare (rate);
    const auto results = render (chain, x, settings);

    const auto band = Prototype { rate }.highPass (c.frequency, 5500.0, 0.7071);
    const double r = (toDb (std::abs (band)) + 10.0) * (0.8 * c.deEss + 0.6);
    const double expectedGr = std::clamp (r, 0.0, 12.0 * c.deEss);
    const double g = std::pow (10.0, -expectedGr / 20.0);
    const double expectedCut = toDb (std::abs (1.0 + (g - 1.0) * band));

    const float gr = results.back()[0];
    const double cut = toDb (toneAmplitude (x[0].data(), n / 2, n / 2, c.frequency, rate) / 0.5);
    std::cout << "[ measured ] reduction " << gr << " dB (law " << expectedGr << "), tone " << cut << " dB (expected "
              << expectedCut << ")\n";
    EXPECT_NEAR (gr, expectedGr, 0.15);
    EXPECT_NEAR (cut, expectedCut, 0.05);
    EXPECT_LE (largest (results)[0], 12.0f * c.deEss + 1.0e-4f);

    // Below the band only the first milliseconds, where the filter has not settled on the
    // tone yet, are touched; the tone itself passes whole.
    if (expectedGr == 0.0)
    {
        EXPECT_LT (largest (results, results.size() / 2)[0], 1.0e-3f);
        EXPECT_NEAR (cut, 0.0, 1.0e-5);
    }
}

INSTANTIATE_TEST_SUITE_P (Tones, VocalDeEsser, testing::Values (
    DeEssCase { 8000.0, 1.0f }, DeEssCase { 8000.0, 0.5f }, DeEssCase { 11000.0, 0.3f }, DeEssCase { 6000.0, 0.8f },
    DeEssCase { 4000.0, 1.0f }, DeEssCase { 3300.0, 1.0f }, DeEssCase { 2000.0, 1.0f }, DeEssCase { 200.0, 1.0f }));

// Stereo square waves settle the mean-square detector exactly on the level.
Signals squares (float amplitude, double seconds)
{
    const auto s = square ((int) (seconds * rate), 60, amplitude);
    return { s, s };
}

struct Settled
{
    bvox::VocalChain chain;
    float lastResults[3];
    double outputDb;
};

// A fresh chain after `seconds` of a square wave at levelDb.
Settled settle (const bvox::VocalsSettings& settings, double levelDb, double seconds)
{
    Settled r;
    auto x = squares ((float) std::pow (10.0, levelDb / 20.0), seconds);
    r.chain.prepare (rate);
    const auto results = render (r.chain, x, settings);
    std::copy (results.back().begin(), results.back().end(), r.lastResults);
    r.outputDb = toDb (std::abs (x[0].back()));
    return r;
}

struct LevellerCase
{
    float control;
    double levelDb;
};

void PrintTo (const LevellerCase& c, std::ostream* os) { *os << "control " << c.control << ", " << c.levelDb << " dB"; }

class ControlLevellerCurve : public testing::TestWithParam<LevellerCase> {};

// Threshold -10 - 18 x control dB, ratio 2 + 1.5 x control, 10 dB soft knee on the RMS level;
// the make-up brings the settled output back to the input level, but by no more than x 16.
TEST_P (ControlLevellerCurve, SettlesOnItsCurveWithMakeUpUpToSixteen)
{
    const auto c = GetParam();
    bvox::VocalsSettings settings;
    settings.control = c.control;
    const auto r = settle (settings, c.levelDb, 6.0);

    const double over = c.levelDb - (-10.0 - 18.0 * c.control);
    const double slope = 1.0 - 1.0 / (2.0 + 1.5 * c.control);
    const double expectedGr = over > 5.0 ? slope * over : over > -5.0 ? slope * (over + 5.0) * (over + 5.0) / 20.0 : 0.0;
    const double makeUpDb = std::min (expectedGr, toDb (16.0));
    std::cout << "[ measured ] reduction " << r.lastResults[1] << " dB (curve " << expectedGr << "), output "
              << r.outputDb - c.levelDb << " dB\n";

    EXPECT_NEAR (r.lastResults[1], expectedGr, 0.01);
    EXPECT_NEAR (r.outputDb, c.levelDb - expectedGr + makeUpDb, 0.02);
}

INSTANTIATE_TEST_SUITE_P (Levels, ControlLevellerCurve, testing::Values (
    LevellerCase { 0.5f, -40.0 }, LevellerCase { 0.5f, -24.0 }, LevellerCase { 0.5f, -21.0 },
    LevellerCase { 0.5f, -19.0 }, LevellerCase { 0.5f, -14.0 }, LevellerCase { 0.5f, -5.0 },
    LevellerCase { 1.0f, -10.0 }, LevellerCase { 0.1f, 0.0 }, LevellerCase { 1.0f, 9.0 }));

struct PushCase
{
    int mode;
    double levelDb;
    float push;
    double thresholdDb, ratio;
};

void PrintTo (const PushCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << ", " << c.levelDb << " dB, push " << c.push;
}

class PushBlend : public testing::TestWithParam<PushCase> {};

// Each character's hard-knee curve on the detector level; at rest the compressed path is made up
// to the input level (by at most x 40), added to the dry signal by the amount, and the level
// match brings the blend back to the input level.
TEST_P (PushBlend, SettlesOnTheCharacterCurveAtTheInputLevel)
{
    const auto c = GetParam();
    bvox::VocalsSettings settings;
    settings.push = c.push;
    settings.pushMode = c.mode;
    const auto r = settle (settings, c.levelDb, 8.0);

    const double expectedGr = std::max (0.0, (1.0 - 1.0 / c.ratio) * (c.levelDb - c.thresholdDb));
    const double w = std::pow (10.0, -expectedGr / 20.0);
    const double makeUp = std::min (1.0 / w, 40.0);
    const double blend = 1.0 + c.push * w * makeUp;
    std::cout << "[ measured ] reduction " << r.lastResults[2] << " dB (curve " << expectedGr << "), level match "
              << r.chain.push.levelMatch << " (expected " << 1.0 / blend << "), output " << r.outputDb - c.levelDb << " dB\n";

    EXPECT_NEAR (r.lastResults[2], expectedGr, 0.01);
    EXPECT_NEAR (r.chain.push.makeUp.gain, makeUp, 2.0e-3 * makeUp);
    EXPECT_NEAR (r.chain.push.levelMatch, 1.0 / blend, 2.0e-3);
    EXPECT_NEAR (r.outputDb, c.levelDb, 0.02);
}

INSTANTIATE_TEST_SUITE_P (Characters, PushBlend, testing::Values (
    PushCase { 0, -6.0, 1.0f, -24.0, 4.0 }, PushCase { 0, -30.0, 1.0f, -24.0, 4.0 },
    PushCase { 1, -6.0, 0.5f, -26.0, 6.0 }, PushCase { 2, -10.0, 0.25f, -30.0, 20.0 },
    PushCase { 2, 6.0, 1.0f, -30.0, 20.0 }, PushCase { 5, -12.0, 0.7f, -24.0, 4.0 }));

// The parallel blend lifts what is quiet: after a loud passage a soft one comes out louder than
// it went in while the compressed path's make-up is still up. The level match stays in 0.1..1.
TEST (PushBlend, LiftsASoftPassageAfterALoudOne)
{
    bvox::VocalsSettings settings;
    settings.push = 1.0f;
    bvox::VocalChain chain;
    chain.prepare (rate);

    const auto loud = squares (0.5f, 2.0);
    for (size_t start = 0; start + 512 <= loud[0].size(); start += 512)
    {
        const std::vector<float> part (loud[0].begin() + (long) start, loud[0].begin() + (long) start + 512);
        Signals block { part, part };
        render (chain, block, settings);
        ASSERT_GE (chain.push.levelMatch, 0.1f);
        ASSERT_LE (chain.push.levelMatch, 1.0f);
    }

    const float soft = 0.01f;
    auto quiet = squares (soft, 0.5);
    render (chain, quiet, settings);
    const double lift = toDb (rms (quiet[0].data(), (int) (0.1 * rate), (int) (0.2 * rate)) / soft);
    std::cout << "[ measured ] soft passage 100..300 ms after the loud one: " << lift << " dB\n";
    EXPECT_GT (lift, 3.0);
    EXPECT_LE (chain.push.levelMatch, 1.0f);
}

// Turned to 0, the section keeps running while its amount ramps down over 30 ms, reporting its
// reduction only while the ramped amount is above 0.0005; after that it rests in its reset state.
TEST (PushBlend, FadesOutOverItsRampThenResets)
{
    bvox::VocalsSettings settings;
    settings.push = 1.0f;
    bvox::VocalChain chain;
    chain.prepare (rate);
    auto loud = squares (0.5f, 1.0);
    render (chain, loud, settings);

    settings.push = 0.0f;
    auto more = squares (0.5f, 0.1);
    const auto results = render (chain, more, settings, 240);
    const int rampBlocks = 1440 / 240;
    for (int b = 0; b < rampBlocks; ++b)
        EXPECT_GT (results[(size_t) b][2], 0.0f) << "block " << b;
    for (size_t b = (size_t) rampBlocks; b < results.size(); ++b)
        EXPECT_EQ (results[b][2], 0.0f) << "block " << b;

    EXPECT_FALSE (chain.push.on);
    EXPECT_EQ (chain.push.levelDb, -120.0f);
    EXPECT_EQ (chain.push.makeUp.gain, 1.0f);
    EXPECT_EQ (chain.push.levelMatch, 1.0f);
    EXPECT_EQ (chain.push.mixPower, 0.0f);
    EXPECT_EQ (more[0].back(), 0.5f * (more[0].back() > 0.0f ? 1.0f : -1.0f));
}
} // namespace
