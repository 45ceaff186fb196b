#include "dsp/EqShapes.h"
#include "dsp/ThreeBandEq.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;
constexpr int rampSamples = 1440; // floor (0.03 x 48000)

// Runs one channel through the EQ in 16-sample sub-blocks, as the chains do.
std::vector<float> run (ThreeBandEq& eq, std::vector<float> x)
{
    for (size_t start = 0; start < x.size(); start += 16)
    {
        const int length = (int) std::min<size_t> (16, x.size() - start);
        auto bands = eq.beginSubBlock (length);
        for (int i = 0; i < length; ++i)
            x[start + (size_t) i] = bands.process (x[start + (size_t) i], 0);
        eq.endSubBlock (bands);
    }
    return x;
}

std::vector<float> noise (int length, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (1, length);
    fillNoise (buffer, 0.5f, seed);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + length };
}

ThreeBandEq makeEq()
{
    ThreeBandEq eq { 200.0f, { 10000.0f, 0.0f } };
    eq.prepare (rate);
    return eq;
}

// The first block takes the input gain at once; a change then ramps linearly in dB over 30 ms,
// held constant within each 16-sample sub-block, in steps no larger than 16/1440 of the move.
TEST (ThreeBandEq, InputGainSnapsThenRampsInSixteenSampleSteps)
{
    auto eq = makeEq();
    ThreeBandEq::Settings settings;
    settings.input = 6.0f;
    eq.snap (settings);
    eq.setTargets (settings);
    auto y = run (eq, std::vector<float> (64, 1.0f));
    for (const float v : y)
        ASSERT_NEAR (v, std::pow (10.0f, 6.0f / 20.0f), 1.0e-6f);

    settings.input = -6.0f;
    eq.setTargets (settings);
    y = run (eq, std::vector<float> (rampSamples + 160, 1.0f));
    for (size_t i = 0; i < y.size(); ++i)
    {
        const int reached = std::min ((int) (i / 16 + 1) * 16, rampSamples);
        const double expectedDb = 6.0 - 12.0 * reached / rampSamples;
        ASSERT_NEAR (20.0 * std::log10 (y[i]), expectedDb, 1.0e-4) << "sample " << i;
    }
    EXPECT_NEAR (20.0 * std::log10 (y[16]) - 20.0 * std::log10 (y[15]), -12.0 * 16 / rampSamples, 1.0e-4);
}

// A frequency move glides geometrically, and every sub-block filters with the coefficients of
// the frequency reached at its end.
TEST (ThreeBandEq, FrequencyGlidesGeometricallyAndReloadsEverySubBlock)
{
    auto eq = makeEq();
    ThreeBandEq::Settings settings;
    settings.mid = 6.0f;
    settings.midTone = 500.0f;
    eq.snap (settings);
    eq.setTargets (settings);
    run (eq, noise (64, 1));

    settings.midTone = 2000.0f;
    eq.setTargets (settings);
    for (int end = 16; end <= rampSamples + 32; end += 16)
    {
        run (eq, noise (16, end));
        // JUCE's per-sample ratio is single precision, so the glide drifts by a few parts in 1e5.
        const double expected = 500.0 * std::pow (4.0, std::min (end, rampSamples) / (double) rampSamples);
        ASSERT_NEAR (eq.midToneHz.getCurrentValue(), expected, expected * 1.0e-4) << "after " << end;

        SvfStage reference;
        reference.sampleRate = rate;
        EqShapes::setBell (reference, eq.midToneHz.getCurrentValue(), ThreeBandEq::midBellQ, 6.0f);
        ASSERT_EQ (eq.midStage.a1, reference.a1);
        ASSERT_EQ (eq.midStage.m1, reference.m1);
    }
}

// A change of shape acts at the next sub-block, with no ramp and with the band's state carried on.
TEST (ThreeBandEq, ShapeChangeKeepsTheBandState)
{
    for (const bool toShelf : { false, true })
    {
        auto eq = makeEq();
        ThreeBandEq::Settings settings;
        settings.low = 6.0f;
        settings.high = -4.0f;
        eq.snap (settings);
        eq.setTargets (settings);
        run (eq, noise (1000, 2));

        // What the bands must do next: the same state, new coefficients.
        auto low = eq.lowStage, high = eq.highStage;
        if (toShelf)
            EqShapes::setLowShelf (low, 200.0f, 6.0f);
        else
            EqShapes::setBell (high, 4500.0f, 0.9f, -4.0f);

        settings.lowShelf = toShelf;
        settings.highShape = toShelf ? ThreeBandEq::HighShape { 10000.0f, 0.0f } : ThreeBandEq::HighShape { 4500.0f, 0.9f };
        eq.setTargets (settings);
        const auto x = noise (256, 3);
        const auto y = run (eq, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (y[i], high.step (low.step (x[i], 0), 0)) << "sample " << i << (toShelf ? " (shelf)" : " (bell)");
    }
}

// A band ramped to 0 dB stops running: the audio passes bit for bit and its state stays frozen.
TEST (ThreeBandEq, BandAtZeroIsSkippedWithItsStateFrozen)
{
    auto eq = makeEq();
    ThreeBandEq::Settings settings;
    settings.mid = 3.0f;
    eq.snap (settings);
    eq.setTargets (settings);
    run (eq, noise (512, 4));

    settings.mid = 0.0f;
    eq.setTargets (settings);
    run (eq, noise (rampSamples, 5));
    const auto frozen = eq.midStage;

    const auto x = noise (4096, 6);
    EXPECT_EQ (run (eq, x), x);
    EXPECT_EQ (eq.midStage.ic1[0], frozen.ic1[0]);
    EXPECT_EQ (eq.midStage.ic2[0], frozen.ic2[0]);
}
} // namespace
