/*
 * Checks the guitar chain against fixed expectations through shared helpers: neutral settings must
 * leave audio unchanged bit for bit, each EQ band must follow its analogue prototype curve, a mono
 * run must match a stereo run with equal channels, and the reductions reported per block must
 * equal the largest per-sample values. Each EQ case pairs an edit of the settings with the
 * response it should give. The dynamics tests read the three reductions in the order chug,
 * de-harsh, compressor.
 */
#include "GuitarChain.h"
#include "ChainChecks.h"

#include <gtest/gtest.h>

using namespace chainrender;
using namespace measure;

namespace
{
TEST (GuitarChain, NeutralSettingsPassAudioBitForBit)
{
    expectNeutralSettingsPassAudio<bgtr::GuitarChain, bgtr::GuitarSettings> (44100.0);
}

using EqCase = chainrender::EqCase<bgtr::GuitarSettings>;

class GuitarEq : public testing::TestWithParam<EqCase> {};

TEST_P (GuitarEq, MatchesTheAnaloguePrototypes)
{
    expectEqMatchesPrototypes<bgtr::GuitarChain> (GetParam());
}

// Each case sets a few fields and gives the expected response at frequency f. Fields left unset
// keep their defaults, so the first case expects its bell at 120 Hz. Its input trim of -4 dB
// enters as the factor 10^(-4/20) ≈ 0.631.
INSTANTIATE_TEST_SUITE_P (Bands, GuitarEq, testing::Values (
    EqCase { "input -4 dB, LOW bell 120 Hz +5 dB", 48000.0,
             [] (auto& s) { s.input = -4.0f; s.low = 5.0f; },
             [] (const Prototype& p, double f) { return std::pow (10.0, -4.0 / 20.0) * p.bell (f, 120.0, 1.0, 5.0); } },
    EqCase { "LOW shelf 80 Hz +6 dB", 44100.0,
             [] (auto& s) { s.low = 6.0f; s.lowFreq = 80.0f; s.lowShelf = true; },
             [] (const Prototype& p, double f) { return p.lowShelf (f, 80.0, 0.7071, 6.0); } },
    EqCase { "MID bell 1.5 kHz -7 dB", 48000.0,
             [] (auto& s) { s.mid = -7.0f; s.midTone = 1500.0f; },
             [] (const Prototype& p, double f) { return p.bell (f, 1500.0, 0.9, -7.0); } },
    EqCase { "HIGH shelf 8 kHz +6 dB", 44100.0,
             [] (auto& s) { s.high = 6.0f; },
             [] (const Prototype& p, double f) { return p.highShelf (f, 8000.0, 0.7071, 6.0); } },
    EqCase { "HIGH presence bell 3.5 kHz +5 dB", 96000.0,
             [] (auto& s) { s.high = 5.0f; s.highPres = true; },
             [] (const Prototype& p, double f) { return p.bell (f, 3500.0, 0.8, 5.0); } },
    EqCase { "all three bands", 48000.0,
             [] (auto& s) { s.low = -3.0f; s.lowFreq = 200.0f; s.lowShelf = true; s.mid = 4.0f; s.midTone = 700.0f;
                            s.high = -5.0f; s.highPres = true; },
             [] (const Prototype& p, double f) {
                 // Bands in series multiply, so the expected response is the product of the three
                 // band curves.
                 return p.lowShelf (f, 200.0, 0.7071, -3.0) * p.bell (f, 700.0, 0.9, 4.0) * p.bell (f, 3500.0, 0.8, -5.0);
             } }));

TEST (GuitarChain, MonoMatchesEqualStereoChannels)
{
    bgtr::GuitarSettings settings;
    settings.low = 2.0f;
    settings.mid = -3.0f;
    settings.chug = 0.8f;
    settings.deHarsh = 0.6f;
    settings.compress = 0.7f;
    const auto largestReductions = expectMonoMatchesEqualStereoChannels<bgtr::GuitarChain> (
        48000.0, noise (1, 24000, 0.9f, 13)[0], settings);
    // Each engaged stage must report a reduction above zero on the mono run.
    for (const float gr : largestReductions)
        EXPECT_GT (gr, 0.0f);
}

TEST (GuitarChain, ReportsTheLargestReductionsOfTheBlock)
{
    bgtr::GuitarSettings settings;
    settings.chug = 0.9f;
    settings.deHarsh = 0.8f;
    settings.compress = 0.6f;

    // Palm-muted low notes and bright chords, alternating at changing levels.
    constexpr double rate = 44100.0;
    const int n = 24000;
    auto source = noise (2, n, 1.0f, 9);
    const auto low = sine (n, 82.0, rate, 1.0f);
    for (int i = 0; i < n; ++i)
    {
        // The level steps every 2500 samples through 0.1, 0.5 and 0.9; sample 5000, for example,
        // gives (5000 / 2500) % 3 = 2 and so a level of 0.9.
        const float level = 0.1f + 0.4f * (float) ((i / 2500) % 3);
        // Every 1800 samples the source switches between the 82 Hz sine, the same on both
        // channels, and half of each channel's own noise.
        const bool chug = (i / 1800) % 2 == 0;
        for (auto& c : source)
            c[(size_t) i] = level * (chug ? low[(size_t) i] : 0.5f * c[(size_t) i]);
    }

    const auto overall = expectBlockResultsAreSampleMaxima<bgtr::GuitarChain> (rate, source, settings);
    std::cout << "[ measured ] largest chug " << overall[0] << " dB, de-harsh " << overall[1] << " dB, compressor "
              << overall[2] << " dB\n";
    for (const float gr : overall)
        EXPECT_GT (gr, 1.0f);
}
} // namespace
