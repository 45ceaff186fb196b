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
// The chains' walk steps both channels of every band side by side: it must give what the bands
// give one channel and one sample at a time, bit for bit, through shapes, switches and glides,
// and hand the detectors every frame just as it goes on.
struct WalkCase
{
    const char* name;
    ThreeBandEq::Settings first, second; // the second from half way, ramping
    int blockSize;
};

void PrintTo (const WalkCase& c, std::ostream* os) { *os << c.name; }

class ThreeBandEqWalk : public testing::TestWithParam<WalkCase> {};

TEST_P (ThreeBandEqWalk, MatchesTheBandsSampleBySample)
{
    const auto& c = GetParam();
    auto lanes = makeEq(), scalar = makeEq();
    lanes.snap (c.first);
    scalar.snap (c.first);

    constexpr int total = 6000;
    juce::AudioBuffer<float> walked (2, total);
    fillNoise (walked, 0.8f, 9);
    juce::AudioBuffer<float> expected (walked);
    std::vector<float> framesLeft, framesRight;

    for (int start = 0; start < total; start += c.blockSize)
    {
        const int n = std::min (c.blockSize, total - start);
        const auto& settings = start < total / 2 ? c.first : c.second;
        lanes.setTargets (settings);
        scalar.setTargets (settings);

        float* walkedChannels[2] = { walked.getWritePointer (0, start), walked.getWritePointer (1, start) };
        lanes.processSubBlocks<2> (
            walkedChannels, n, [] (int) {},
            [&] (int, __m128 v) {
                alignas (16) float f[4];
                _mm_store_ps (f, v);
                framesLeft.push_back (f[0]);
                framesRight.push_back (f[1]);
            },
            [] (auto&, int) {});

        for (int s = 0; s < n; s += ThreeBandEq::subBlockSize)
        {
            const int length = std::min (ThreeBandEq::subBlockSize, n - s);
            auto bands = scalar.beginSubBlock (length);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                {
                    float* x = expected.getWritePointer (ch, start + s + i);
                    *x = bands.process (*x, ch);
                }
            scalar.endSubBlock (bands);
        }
    }

    EXPECT_TRUE (sameSamples (walked, expected, 0));
    EXPECT_TRUE (sameSamples (walked, expected, 1));
    EXPECT_EQ (framesLeft, std::vector<float> (walked.getReadPointer (0), walked.getReadPointer (0) + total));
    EXPECT_EQ (framesRight, std::vector<float> (walked.getReadPointer (1), walked.getReadPointer (1) + total));
}

ThreeBandEq::Settings eqSettings (float input, float low, float lowFreq, bool lowShelf, float mid, float midTone,
                                  float high, ThreeBandEq::HighShape highShape)
{
    return { input, low, lowFreq, lowShelf, mid, midTone, high, highShape };
}

constexpr ThreeBandEq::HighShape shelf { 10000.0f, 0.0f }, presence { 4500.0f, 0.9f };

INSTANTIATE_TEST_SUITE_P (Shapes, ThreeBandEqWalk, testing::Values (
    WalkCase { "bells, steady, blocks of 512",
               eqSettings (2.0f, 6.0f, 200.0f, false, -4.0f, 1500.0f, 3.0f, presence),
               eqSettings (2.0f, 6.0f, 200.0f, false, -4.0f, 1500.0f, 3.0f, presence), 512 },
    WalkCase { "shelves gliding in frequency and gain, blocks of 37",
               eqSettings (0.0f, -8.0f, 150.0f, true, 5.0f, 700.0f, 6.0f, shelf),
               eqSettings (-3.0f, 4.0f, 400.0f, true, -2.0f, 3000.0f, -5.0f, shelf), 37 },
    WalkCase { "bands switching out and in, shape changes, one sample a block",
               eqSettings (0.0f, 0.0f, 200.0f, false, 6.0f, 1000.0f, 0.0f, shelf),
               eqSettings (1.0f, 5.0f, 250.0f, true, 0.0f, 1000.0f, -6.0f, presence), 1 }));
} // namespace
