#include "ChainChecks.h"
#include "EqDynamics.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace measure;
using chainrender::Signals;

namespace
{
constexpr double hostRate = 48000.0;

// Runs the section over per-channel signals in host blocks; returns the last block's gain reductions.
std::array<float, 3> render (bbass::EqDynamics& eq, Signals& channels, const bbass::BassSettings& settings,
                             int blockSize = 512)
{
    return chainrender::render (eq, channels, settings, blockSize).back();
}

Signals constant (int numChannels, int numSamples, float value)
{
    return Signals ((size_t) numChannels, std::vector<float> ((size_t) numSamples, value));
}

double dbOf (double level) { return toDb (level); }

TEST (EqDynamics, NeutralSettingsPassAudioBitForBit)
{
    chainrender::expectNeutralSettingsPassAudio<bbass::EqDynamics, bbass::BassSettings> (hostRate);
}

// Every section engaged: each block reports the largest reduction of each section among its
// samples, and the block size does not change the audio.
TEST (EqDynamics, BlockResultsAreTheLargestOfTheirSamples)
{
    bbass::BassSettings busy;
    busy.low = 3.0f;
    busy.lowComp = 0.8f;
    busy.lowMidComp = 0.7f;
    busy.bright = true;
    busy.compress = 0.7f;
    busy.enhance = 0.6f;

    Signals x { chainrender::fadedIn (sine (24000, 70.0, hostRate, 0.6f), 2400) };
    const auto burst = sine (24000, 500.0, hostRate, 0.3f);
    for (size_t i = 6000; i < 12000; ++i)
        x[0][i] += burst[i];
    x.push_back (x[0]);

    const auto largest = chainrender::expectBlockResultsAreSampleMaxima<bbass::EqDynamics> (hostRate, x, busy);
    for (float gr : largest)
        EXPECT_GT (gr, 1.0f);
}

using EqCase = chainrender::EqCase<bbass::BassSettings>;

class EqResponse : public testing::TestWithParam<EqCase>
{
};

// The impulse response of the whole section (dynamics off) against the analogue prototypes.
TEST_P (EqResponse, MatchesTheAnaloguePrototype)
{
    chainrender::expectEqMatchesPrototypes<bbass::EqDynamics> (GetParam());
}

const EqCase eqCases[] = {
    { "LowShelfBoost", hostRate, [] (auto& s) { s.low = 9.0f; s.lowFreq = 80.0f; },
      [] (const Prototype& p, double f) { return p.lowShelf (f, 80, 0.7071, 9); } },
    { "LowShelfCut", hostRate, [] (auto& s) { s.low = -12.0f; s.lowFreq = 250.0f; },
      [] (const Prototype& p, double f) { return p.lowShelf (f, 250, 0.7071, -12); } },
    { "LowMidBoost", hostRate, [] (auto& s) { s.lowMid = 6.0f; s.lowMidFreq = 400.0f; },
      [] (const Prototype& p, double f) { return p.bell (f, 400, 1.0, 6); } },
    { "LowMidCut", hostRate, [] (auto& s) { s.lowMid = -10.0f; s.lowMidFreq = 1200.0f; },
      [] (const Prototype& p, double f) { return p.bell (f, 1200, 1.0, -10); } },
    { "MidBoost", hostRate, [] (auto& s) { s.mid = 8.0f; s.midTone = 1000.0f; },
      [] (const Prototype& p, double f) { return p.bell (f, 1000, 0.9, 8); } },
    { "MidCut", hostRate, [] (auto& s) { s.mid = -12.0f; s.midTone = 3000.0f; },
      [] (const Prototype& p, double f) { return p.bell (f, 3000, 0.9, -12); } },
    { "Bright", hostRate, [] (auto& s) { s.bright = true; },
      [] (const Prototype& p, double f) { return p.highShelf (f, 2500, 0.7071, 4); } },
    { "BrightCappedAtLowRate", 4000.0, [] (auto& s) { s.bright = true; },
      [] (const Prototype& p, double f) { return p.highShelf (f, 0.45 * 4000.0, 0.7071, 4); } },
    { "AllBandsInSeries", 44100.0,
      [] (auto& s) { s.low = 4.5f; s.lowFreq = 60.0f; s.lowMid = -3.0f; s.lowMidFreq = 300.0f; s.mid = 5.0f;
                     s.midTone = 2000.0f; s.bright = true; },
      [] (const Prototype& p, double f)
      {
          return p.lowShelf (f, 60, 0.7071, 4.5) * p.bell (f, 300, 1.0, -3) * p.bell (f, 2000, 0.9, 5)
                 * p.highShelf (f, 2500, 0.7071, 4);
      } },
};

INSTANTIATE_TEST_SUITE_P (Bands, EqResponse, testing::ValuesIn (eqCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Bright switched on glides up in 16-sample steps over 30 ms without overshoot; switched off it
// glides down and then stops filtering altogether.
TEST (EqDynamics, BrightGlidesInAndSwitchesOut)
{
    bbass::EqDynamics eq;
    eq.prepare (hostRate);

    const int window = 96; // exactly 20 periods of 10 kHz
    const auto x = sine (48000, 10000.0, hostRate, 0.25f);
    Signals off { x }, on { x }, back { x };
    render (eq, off, {});
    ASSERT_EQ (off[0], x);

    bbass::BassSettings bright;
    bright.bright = true;
    render (eq, on, bright);

    const double target = std::abs (Prototype { hostRate }.highShelf (10000.0, 2500.0, 0.7071, 4.0));
    double previous = 0.0;
    for (int w = 0; w < 30; ++w)
    {
        const double level = rms (on[0].data(), w * window, window) * std::sqrt (2.0) / 0.25;
        EXPECT_GE (level, previous * 0.9999) << "window " << w;
        EXPECT_LE (level, target * 1.0001) << "window " << w;
        if (w == 7) // 14 to 16 ms: half-way through the glide
            EXPECT_TRUE (level > 1.1 && level < target * 0.95) << level;
        previous = level;
    }
    EXPECT_NEAR (dbOf (rms (on[0].data(), 2400, 4800) * std::sqrt (2.0) / 0.25), dbOf (target), 0.01);

    render (eq, back, {});
    EXPECT_TRUE (std::equal (back[0].begin() + 1440, back[0].end(), x.begin() + 1440));
    EXPECT_NE (back[0][1000], x[1000]);
}

TEST (EqDynamics, BandRampedToZeroFreezesItsState)
{
    bbass::EqDynamics eq;
    eq.prepare (hostRate);
    bbass::BassSettings boosted;
    boosted.low = 6.0f;
    auto x = Signals { sine (4800, 90.0, hostRate, 0.5f) };
    render (eq, x, boosted);

    x = Signals { sine (4800, 90.0, hostRate, 0.5f) };
    render (eq, x, {});
    const auto frozen = eq.lowStage;
    x = Signals { sine (4800, 90.0, hostRate, 0.5f) };
    const auto dry = x;
    render (eq, x, {});

    EXPECT_EQ (x, dry);
    EXPECT_EQ (eq.lowStage.ic1[0], frozen.ic1[0]);
    EXPECT_EQ (eq.lowStage.ic2[0], frozen.ic2[0]);
    EXPECT_NE (frozen.ic1[0], 0.0f);
}

struct BandCompCase
{
    float amount;
    float left, right; // DC levels; right < 0 means a mono buffer
};

void PrintTo (const BandCompCase& c, std::ostream* os)
{
    *os << "amount " << c.amount << ", DC " << c.left << " / " << c.right;
}

class LowCompressor : public testing::TestWithParam<BandCompCase>
{
};

// On DC the low band carries the whole signal and a peak envelope has no ripple, so the section
// settles exactly on its static curve: 4:1 above a threshold of -6 - 24 x amount dB, driven by the
// louder channel and applied to both.
TEST_P (LowCompressor, SettlesOnItsStaticCurve)
{
    const auto& c = GetParam();
    const bool stereo = c.right >= 0.0f;
    Signals x = constant (stereo ? 2 : 1, 48000, c.left);
    if (stereo)
        std::fill (x[1].begin(), x[1].end(), c.right);

    bbass::BassSettings settings;
    settings.lowComp = c.amount;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);
    const auto gr = render (eq, x, settings);

    const double threshold = -6.0 - 24.0 * c.amount;
    const double expectedGr = std::max (0.0, 0.75 * (dbOf (c.left) - threshold));
    EXPECT_NEAR (gr[0], expectedGr, 0.01);
    EXPECT_EQ (gr[1], 0.0f);
    EXPECT_EQ (gr[2], 0.0f);

    const double gain = std::pow (10.0, -expectedGr / 20.0);
    EXPECT_NEAR (x[0].back() / c.left, gain, 1.0e-3 * gain);
    if (stereo)
        EXPECT_NEAR (x[1].back() / c.right, gain, 1.0e-3 * gain);
}

INSTANTIATE_TEST_SUITE_P (Levels, LowCompressor,
                          testing::Values (BandCompCase { 1.0f, 0.5f, 0.5f }, BandCompCase { 0.5f, 0.3f, 0.3f },
                                           BandCompCase { 0.25f, 0.1f, 0.1f }, BandCompCase { 1.0f, 0.5f, 0.05f },
                                           BandCompCase { 1.0f, 0.05f, -1.0f }, BandCompCase { 0.001f, 0.9f, 0.9f }));

// The linked detector is read at the last channel: a stereo pair of identical channels must give
// exactly the mono result on the second channel, while the first applies the previous sample's
// reduction (different only while the reduction moves).
TEST (EqDynamics, FirstChannelAppliesThePreviousSampleReduction)
{
    std::vector<float> x (24000, 0.1f);
    std::fill (x.begin() + 12000, x.end(), 0.6f);
    bbass::BassSettings settings;
    settings.lowComp = 1.0f;

    bbass::EqDynamics mono, stereo;
    mono.prepare (hostRate);
    stereo.prepare (hostRate);
    Signals one { x }, two { x, x };
    render (mono, one, settings);
    render (stereo, two, settings);

    EXPECT_EQ (two[1], one[0]);
    EXPECT_FALSE (std::equal (two[0].begin() + 12000, two[0].begin() + 14400, one[0].begin() + 12000)); // rising
    EXPECT_EQ (two[0].back(), one[0].back()); // and has settled here
}

// A steady bass tone: the peak follower sags between peaks, so the reported (largest) reduction
// sits a fraction of a dB under the static curve. A tone above the band is left alone.
TEST (EqDynamics, LowCompressorOnASteadyBassTone)
{
    Signals x { sine (96000, 50.0, hostRate, 0.25f), sine (96000, 50.0, hostRate, 0.25f) };
    bbass::BassSettings settings;
    settings.lowComp = 1.0f;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);
    const auto gr = render (eq, x, settings);
    const double staticGr = 0.75 * (dbOf (0.25) + 30.0);
    std::cout << "[ measured ] 50 Hz tone: " << gr[0] << " dB against " << staticGr << " dB static\n";
    EXPECT_LT (gr[0], staticGr);
    EXPECT_GT (gr[0], staticGr - 0.7);

    // A louder tone far above the band's 150 Hz reaches the detector more than 30 dB down.
    Signals mid { sine (48000, 1000.0, hostRate, 0.5f), sine (48000, 1000.0, hostRate, 0.5f) };
    bbass::EqDynamics other;
    other.prepare (hostRate);
    EXPECT_EQ (render (other, mid, settings)[0], 0.0f);
}

// A tone at the low-mid frequency lies wholly in the compressor's band (unity gain at the centre):
// the tone comes out turned down by the reported reduction, 4:1 above -14 - 26 x amount dB.
TEST (EqDynamics, LowMidCompressorOnACentreTone)
{
    for (float freq : { 300.0f, 800.0f })
    {
        Signals x { sine (96000, freq, hostRate, 0.1f), sine (96000, freq, hostRate, 0.1f) };
        bbass::BassSettings settings;
        settings.lowMidComp = 0.5f;
        settings.lowMidFreq = freq;
        bbass::EqDynamics eq;
        eq.prepare (hostRate);
        const auto gr = render (eq, x, settings);

        // The peak follower settles a little under a sine's peak, so the reduction a little under
        // the static curve's.
        const double staticGr = 0.75 * (dbOf (0.1) - (-14.0 - 13.0));
        std::cout << "[ measured ] " << freq << " Hz centre tone: " << gr[1] << " dB against " << staticGr
                  << " dB static\n";
        EXPECT_LT (gr[1], staticGr) << freq;
        EXPECT_GT (gr[1], staticGr - 0.7) << freq;
        EXPECT_EQ (gr[0], 0.0f);
        const double out = toneAmplitude (x[0].data(), 48000, 48000, freq, hostRate);
        EXPECT_NEAR (dbOf (out / 0.1), -gr[1], 0.05) << freq;
    }
}

// Off the centre only the band's share of a tone is turned down: the output is the tone times
// 1 + (g - 1) H(f), with H the band-pass of Q 1.2 and g the reported reduction.
TEST (EqDynamics, LowMidCompressorActsThroughItsBand)
{
    const double centre = 400.0;
    for (double freq : { 200.0, 800.0, 1300.0 })
    {
        Signals x { sine (96000, freq, hostRate, 0.5f) };
        bbass::BassSettings settings;
        settings.lowMidComp = 1.0f;
        settings.lowMidFreq = (float) centre;
        bbass::EqDynamics eq;
        eq.prepare (hostRate);
        const auto gr = render (eq, x, settings);
        ASSERT_GT (gr[1], 1.0f) << freq;

        const double g = std::pow (10.0, -gr[1] / 20.0);
        const auto band = Prototype { hostRate }.bandPass (freq, centre, 1.2);
        const double out = toneAmplitude (x[0].data(), 48000, 48000, freq, hostRate);
        EXPECT_NEAR (dbOf (out / 0.5), dbOf (std::abs (1.0 + (g - 1.0) * band)), 0.05) << freq;
    }
}

struct CompCase
{
    float amount;
    double levelDb; // DC level
    double expectedGr;
    double expectedMakeUp;
};

void PrintTo (const CompCase& c, std::ostream* os) { *os << "amount " << c.amount << ", " << c.levelDb << " dB"; }

class MainCompressor : public testing::TestWithParam<CompCase>
{
};

// DC makes the detector exact: the reduction lands on the soft-knee curve and the make-up gain on
// the ratio of the mean squares before and after it, limited to 40.
TEST_P (MainCompressor, StaticCurveAndMakeUp)
{
    const auto& c = GetParam();
    const float level = (float) std::pow (10.0, c.levelDb / 20.0);
    Signals x = constant (2, 4 * 48000, level);
    bbass::BassSettings settings;
    settings.compress = c.amount;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);
    const auto gr = render (eq, x, settings);

    EXPECT_NEAR (gr[2], c.expectedGr, 0.005);
    EXPECT_NEAR (eq.compressor.makeUp.gain, c.expectedMakeUp, 2.0e-3 * c.expectedMakeUp);
    const double out = level * std::pow (10.0, -c.expectedGr / 20.0) * c.expectedMakeUp;
    EXPECT_NEAR (x[0].back(), out, 2.0e-3 * out);
    EXPECT_EQ (x[1].back(), x[0].back());
    EXPECT_EQ (gr[0], 0.0f);
    EXPECT_EQ (gr[1], 0.0f);
}

constexpr double slopeAtHalf = 0.75; // ratio 4
constexpr double slopeAtFull = 5.0 / 6.0; // ratio 6

INSTANTIATE_TEST_SUITE_P (
    Levels, MainCompressor,
    testing::Values (CompCase { 0.5f, -20.0, 0.0, 1.0 },                                 // below the knee
                     CompCase { 0.5f, -16.5, slopeAtHalf * 1.5 * 1.5 / 12, std::pow (10.0, slopeAtHalf * 2.25 / 12 / 20) },
                     CompCase { 0.5f, -13.0, slopeAtHalf * 5 * 5 / 12, std::pow (10.0, slopeAtHalf * 25 / 12 / 20) },
                     CompCase { 0.5f, -5.0, slopeAtHalf * 10, std::pow (10.0, slopeAtHalf * 10 / 20) },
                     CompCase { 1.0f, 0.0, slopeAtFull * 30, std::pow (10.0, slopeAtFull * 30 / 20) },
                     CompCase { 1.0f, 9.5, slopeAtFull * 39.5, 40.0 })); // make-up at its limit

// Reported reduction sample by sample (one-sample blocks) through a step up and a step down:
// the rise follows the 10 ms attack, the fall the 130 ms release (10-90 % spans of 2.2 time
// constants, lengthened slightly by the level detector's own 0.5 ms / 40 ms).
TEST (EqDynamics, MainCompressorAttackAndRelease)
{
    bbass::BassSettings settings;
    settings.compress = 1.0f;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);

    auto trace = [&] (float level, int numSamples)
    {
        std::vector<float> gr;
        for (int i = 0; i < numSamples; ++i)
        {
            Signals x = constant (2, 1, level);
            gr.push_back (render (eq, x, settings)[2]);
        }
        return gr;
    };
    auto span = [] (const std::vector<float>& gr, float from, float to)
    {
        const auto at = [&] (float fraction)
        {
            for (size_t i = 0; i < gr.size(); ++i)
                if ((to > from) == (gr[i] >= from + fraction * (to - from)))
                    return (double) i / hostRate;
            return 1.0e9;
        };
        return at (0.9f) - at (0.1f);
    };

    trace (0.0f, 4800);
    const auto up = trace (0.5f, 48000);
    const float settled = up.back();
    EXPECT_NEAR (settled, 5.0 / 6.0 * (dbOf (0.5) + 30.0), 0.01);
    EXPECT_NEAR (span (up, 0.0f, settled), 0.010 * std::log (9.0), 0.0015);

    const auto down = trace (0.0f, 96000);
    EXPECT_NEAR (span (down, settled, 0.0f), 0.130 * std::log (9.0), 0.015);
    std::cout << "[ measured ] attack " << 1000.0 * span (up, 0.0f, settled) / std::log (9.0) << " ms, release "
              << 1000.0 * span (down, settled, 0.0f) / std::log (9.0) << " ms (10-90 % span / ln 9)\n";
}

TEST (EqDynamics, MakeUpHoldsThroughSilence)
{
    bbass::BassSettings settings;
    settings.compress = 1.0f;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);

    Signals x = constant (2, 3 * 48000, 0.5f);
    render (eq, x, settings);
    const float held = eq.compressor.makeUp.gain;
    ASSERT_GT (held, 5.0f);

    Signals silence = constant (2, 8 * 48000, 0.0f);
    render (eq, silence, settings);
    EXPECT_NEAR (eq.compressor.makeUp.gain, held, 0.01f * held);
    EXPECT_LE (eq.compressor.makeUp.inPower, 1.0e-7f);
    EXPECT_LT (eq.compressor.grDb, 0.01f);

    const float later = eq.compressor.makeUp.gain;
    silence = constant (2, 48000, 0.0f);
    render (eq, silence, settings);
    EXPECT_EQ (eq.compressor.makeUp.gain, later);
}

TEST (EqDynamics, CompressorOffResetsAndPassesAudio)
{
    bbass::BassSettings settings;
    settings.compress = 0.8f;
    bbass::EqDynamics eq;
    eq.prepare (hostRate);
    Signals x = constant (2, 48000, 0.7f);
    ASSERT_GT (render (eq, x, settings)[2], 1.0f);

    const auto dry = Signals { sine (512, 100.0, hostRate, 0.7f), sine (512, 100.0, hostRate, 0.7f) };
    auto y = dry;
    const auto gr = render (eq, y, {});
    EXPECT_EQ (y, dry);
    EXPECT_EQ (gr[2], 0.0f);
    EXPECT_EQ (eq.compressor.makeUp.gain, 1.0f);
    EXPECT_EQ (eq.compressor.levelDb, -120.0f);
    EXPECT_EQ (eq.compressor.grDb, 0.0f);
    EXPECT_EQ (eq.compressor.makeUp.inPower, 0.0f);
}

// The enhancer adds harmonics of a sub-bass note above 140 Hz, in proportion to the amount and
// (normalised by its own envelope) in the same proportion at any level.
TEST (EqDynamics, EnhancerAddsLevelIndependentHarmonics)
{
    const double fundamental = 55.0;
    const int settle = 24000, window = 48000;
    auto harmonics = [&] (float amplitude, float amount, Signals* out = nullptr)
    {
        Signals x { sine (settle + window, fundamental, hostRate, amplitude) };
        bbass::BassSettings settings;
        settings.enhance = amount;
        bbass::EqDynamics eq;
        eq.prepare (hostRate);
        render (eq, x, settings);
        if (out != nullptr)
            *out = x;
        std::vector<double> db;
        for (int h = 2; h <= 6; ++h)
            db.push_back (dbOf (toneAmplitude (x[0].data(), settle, window, h * fundamental, hostRate) / amplitude));
        return db;
    };

    const auto none = harmonics (0.5f, 0.0f);
    for (double h : none)
        EXPECT_LT (h, -100.0);

    Signals full, half;
    const auto loud = harmonics (0.5f, 1.0f, &full);
    const auto quiet = harmonics (0.05f, 1.0f);
    harmonics (0.5f, 0.5f, &half);
    // The band-pass after the curve keeps the additions off the note itself.
    EXPECT_NEAR (dbOf (toneAmplitude (full[0].data(), settle, window, fundamental, hostRate) / 0.5), 0.0, 0.5);
    std::cout << "[ measured ] harmonics 2-6 of 55 Hz at full enhance:";
    for (double h : loud)
        std::cout << " " << h;
    std::cout << " dB\n";
    EXPECT_GT (loud[1], -30.0); // 3rd harmonic, 165 Hz
    EXPECT_GT (loud[3], -40.0); // 5th harmonic, 275 Hz
    for (size_t i = 1; i < loud.size(); ++i)
        EXPECT_NEAR (quiet[i], loud[i], 0.5) << "harmonic " << i + 2;

    const auto dry = sine (settle + window, fundamental, hostRate, 0.5f);
    float worst = 0.0f;
    for (size_t i = 0; i < dry.size(); ++i)
        worst = std::max (worst, std::abs ((half[0][i] - dry[i]) - 0.5f * (full[0][i] - dry[i])));
    EXPECT_LT (worst, 1.0e-6f);
}

// prepare runs on every prepareToPlay; afterwards the section must act exactly like a new one.
TEST (EqDynamics, RepreparedSectionMatchesAFreshOne)
{
    bbass::BassSettings busy;
    busy.low = 5.0f;
    busy.lowComp = 0.7f;
    busy.lowMid = -4.0f;
    busy.lowMidComp = 0.6f;
    busy.mid = 3.0f;
    busy.bright = true;
    busy.compress = 0.6f;
    busy.enhance = 0.8f;

    bbass::EqDynamics used, fresh;
    used.prepare (44100.0);
    const auto noise = chainrender::noise (2, 20000, 0.5f, 3);
    auto y = noise;
    render (used, y, busy);
    bbass::BassSettings moved = busy;
    moved.lowFreq = 200.0f;
    moved.enhance = 0.1f;
    y = Signals { std::vector<float> (100, 0.1f), std::vector<float> (100, 0.1f) };
    render (used, y, moved); // ramps left pending

    used.prepare (hostRate);
    fresh.prepare (hostRate);
    auto a = noise, b = noise;
    const auto grA = render (used, a, busy, 333);
    const auto grB = render (fresh, b, busy, 333);
    EXPECT_EQ (a, b);
    EXPECT_EQ (grA, grB);
}
} // namespace
