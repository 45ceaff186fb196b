/*
 * Checks bvox::VocalChain through the shared chainrender helpers: neutral settings at 48 kHz, each
 * EQ band against the measure::Prototype curves, mono against two equal stereo channels, and the
 * reductions reported per block. Each EQ case is a name, a rate, a lambda that sets fields on
 * default VocalsSettings, and the expected complex response built from Prototype calls. Changing a
 * band's corner, Q or mode mapping therefore means changing the matching lambda here.
 */
#include "VocalChain.h"
#include "ChainChecks.h"

#include <gtest/gtest.h>

using namespace chainrender;
using namespace measure;

namespace
{
TEST (VocalChain, NeutralSettingsPassAudioBitForBit)
{
    expectNeutralSettingsPassAudio<bvox::VocalChain, bvox::VocalsSettings> (48000.0);
}

using EqCase = chainrender::EqCase<bvox::VocalsSettings>;

class VocalEq : public testing::TestWithParam<EqCase> {};

TEST_P (VocalEq, MatchesTheAnaloguePrototypes)
{
    expectEqMatchesPrototypes<bvox::VocalChain> (GetParam());
}

INSTANTIATE_TEST_SUITE_P (Bands, VocalEq, testing::Values (
    EqCase { "input +3 dB, LOW bell 200 Hz +6 dB", 48000.0,
             [] (auto& s) { s.input = 3.0f; s.low = 6.0f; },
             [] (const Prototype& p, double f) { return std::pow (10.0, 3.0 / 20.0) * p.bell (f, 200.0, 1.0, 6.0); } },
    EqCase { "LOW shelf 150 Hz -8 dB", 44100.0,
             [] (auto& s) { s.low = -8.0f; s.lowFreq = 150.0f; s.lowShelf = true; },
             [] (const Prototype& p, double f) { return p.lowShelf (f, 150.0, 0.7071, -8.0); } },
    EqCase { "MID bell 2.5 kHz +9 dB", 48000.0,
             [] (auto& s) { s.mid = 9.0f; s.midTone = 2500.0f; },
             [] (const Prototype& p, double f) { return p.bell (f, 2500.0, 0.9, 9.0); } },
    EqCase { "HIGH AIR +6 dB", 44100.0,
             [] (auto& s) { s.high = 6.0f; s.highMode = 0; },
             [] (const Prototype& p, double f) { return p.highShelf (f, 10000.0, 0.7071, 6.0); } },
    EqCase { "HIGH PRESENCE -6 dB", 48000.0,
             [] (auto& s) { s.high = -6.0f; s.highMode = 1; },
             [] (const Prototype& p, double f) { return p.bell (f, 4500.0, 0.9, -6.0); } },
    EqCase { "HIGH BRIGHT +4 dB", 96000.0,
             [] (auto& s) { s.high = 4.0f; s.highMode = 2; },
             [] (const Prototype& p, double f) { return p.highShelf (f, 4000.0, 0.7071, 4.0); } },
    EqCase { "HIGH mode out of range is AIR", 48000.0,
             [] (auto& s) { s.high = 5.0f; s.highMode = 7; },
             [] (const Prototype& p, double f) { return p.highShelf (f, 10000.0, 0.7071, 5.0); } },
    EqCase { "AIR at 22050 Hz sits at 0.45 x rate", 22050.0,
             [] (auto& s) { s.high = 6.0f; },
             [] (const Prototype& p, double f) { return p.highShelf (f, 9922.5, 0.7071, 6.0); } },
    EqCase { "all three bands", 48000.0,
             [] (auto& s) { s.low = 4.0f; s.lowFreq = 300.0f; s.mid = -5.0f; s.midTone = 800.0f; s.high = 3.0f; s.highMode = 2; },
             [] (const Prototype& p, double f) {
                 // A plain product of the three curves, so the bands are expected in series with
                 // no interaction between them.
                 return p.bell (f, 300.0, 1.0, 4.0) * p.bell (f, 800.0, 0.9, -5.0) * p.highShelf (f, 4000.0, 0.7071, 3.0);
             } }));

TEST (VocalChain, MonoMatchesEqualStereoChannels)
{
    bvox::VocalsSettings settings;
    settings.low = 3.0f;
    settings.high = 5.0f;
    settings.deEss = 0.7f;
    settings.control = 0.6f;
    settings.push = 0.8f;
    settings.pushMode = 1;
    const auto largestReductions = expectMonoMatchesEqualStereoChannels<bvox::VocalChain> (
        44100.0, noise (1, 24000, 0.7f, 11)[0], settings);
    // Every value in the returned reductions must be positive.
    for (const float gr : largestReductions)
        EXPECT_GT (gr, 0.0f);
}

TEST (VocalChain, ReportsTheLargestReductionsOfTheBlock)
{
    bvox::VocalsSettings settings;
    settings.deEss = 0.9f;
    settings.control = 0.7f;
    settings.push = 1.0f;
    settings.pushMode = 2;

    // Bursts of hiss over a vowel-like tone, at changing levels.
    constexpr double rate = 48000.0;
    const int n = 24000;
    auto source = noise (2, n, 1.0f, 5);
    const auto tone = sine (n, 220.0, rate, 1.0f);
    for (int i = 0; i < n; ++i)
    {
        // The level steps every 3000 samples through 0.05, 0.35 and 0.65, and the hiss switches on
        // and off every 1500. At i = 4000, for example, level is 0.35, and 4000 / 1500 = 2 is
        // even, so hiss is 0.4.
        const float level = 0.05f + 0.6f * (float) ((i / 3000) % 3) / 2.0f;
        const float hiss = (i / 1500) % 2 == 0 ? 0.4f : 0.0f;
        for (auto& c : source)
            c[(size_t) i] = level * (tone[(size_t) i] + hiss * c[(size_t) i]);
    }

    // The first three returned values are printed as de-ess, control and push, and every value
    // must top 1 dB.
    const auto overall = expectBlockResultsAreSampleMaxima<bvox::VocalChain> (rate, source, settings);
    std::cout << "[ measured ] largest de-ess " << overall[0] << " dB, control " << overall[1] << " dB, push "
              << overall[2] << " dB\n";
    for (const float gr : overall)
        EXPECT_GT (gr, 1.0f);
}
} // namespace
