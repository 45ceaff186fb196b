/*
 * Checks Saturator against a double-precision restatement of its curves for each flavour and mode,
 * at steady amounts and on a few hand-worked samples. It also checks that tiny amounts leave audio
 * untouched, that mode indices outside 0..2 fall back to mode 0, and that turning the amount to
 * zero glides down over 1440 samples at 48 kHz before bypass.
 */
#include "dsp/Saturator.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
// The curves written out again, in double, as the reference the float code must meet.
double referenceCurve (SaturatorFlavour flavour, int mode, double a, double x)
{
    // Drive grows with the amount, by 11 per unit for bass and 9 for the others. For example, bass
    // at a = 0.5 gives d = 6.5.
    const double d = 1.0 + (flavour == SaturatorFlavour::bass ? 11.0 : 9.0) * a;
    const double u = d * x;
    // The wet share reaches 1 at a = 0.125. Below that the curve is mixed with the dry input, so a
    // = 0.03 gives w = 0.24.
    const double w = std::min (8.0 * a, 1.0);

    // Guitars in mode 2 use a separate curve that ignores d and w entirely.
    if (mode == 2 && flavour == SaturatorFlavour::guitars)
    {
        const double sign = x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
        const double h = std::min (std::abs (x), 1.0);
        // The lift is 1 + 1.8a near silence and falls to 1 at full scale. At a = 1 and x = 0.01,
        // it is 1 + 1.8 × 0.9801 = 2.76418, so the output is 0.0276418.
        const double lift = 1.0 + 1.2 * a * (1.0 - h) * (1.0 - h) * 1.5;
        // Magnitude is capped at 1, and anything beyond 1 is added back. So x = 1.5 gives 1 + 0.5
        // = 1.5, and inputs past full scale pass unchanged.
        return sign * std::min (1.0, lift * h) + (std::abs (x) > 1.0 ? x - sign : 0.0);
    }

    double y;
    if (mode == 1)
    {
        // The biased tanh is offset so that silence comes out within 1e-4 of zero, as the worked
        // examples below check.
        y = 1.1 * (std::tanh (u + 0.35) - 0.3364) / std::sqrt (d);
    }
    else if (mode == 2)
    {
        const double v = std::clamp (u, -1.5, 1.5);
        // Clamped at ±1.5, the cubic reaches exactly 1 with zero slope, since 1.5 − 4 × 3.375 / 27
        // = 1. Large inputs therefore give ±1/sqrt(d) before the blend.
        y = (v - v * v * v * 4.0 / 27.0) / std::sqrt (d);
    }
    else
    {
        // Mode 0 and any other mode value take plain tanh, scaled by 1/sqrt(d).
        y = std::tanh (u) / std::sqrt (d);
    }
    return x + (y - x) * w;
}

const char* nameOf (SaturatorFlavour f)
{
    return f == SaturatorFlavour::bass ? "bass" : (f == SaturatorFlavour::vocals ? "vocals" : "guitars");
}

struct CurveCase
{
    SaturatorFlavour flavour;
    int mode;
};

void PrintTo (const CurveCase& c, std::ostream* os) { *os << nameOf (c.flavour) << " mode " << c.mode; }

class SaturatorCurves : public testing::TestWithParam<CurveCase> {};

// At a steady amount every sample of every channel follows the flavour's curve for the mode.
TEST_P (SaturatorCurves, MatchTheirFormulas)
{
    const auto c = GetParam();
    // The points straddle zero closely and reach well past full scale, to exercise both the caps
    // and the region near silence.
    const float points[] = { -3.0f, -1.2f, -1.0f, -0.5f, -0.01f, 0.0f, 0.01f, 0.2f, 0.7f, 1.0f, 1.5f, 4.0f };
    constexpr int numPoints = (int) std::size (points);

    // 0.03 lies where the dry blend still applies, and 0.125 is where the wet share first reaches
    // 1.
    for (const float amount : { 0.03f, 0.125f, 0.5f, 1.0f })
    {
        // A new instance per amount, so no glide from an earlier amount enters the comparison.
        Saturator saturator (c.flavour);
        saturator.prepare (96000.0);

        // Three channels carry identical points, so every channel must produce the same curve.
        juce::AudioBuffer<float> buffer (3, numPoints);
        for (int ch = 0; ch < 3; ++ch)
            for (int i = 0; i < numPoints; ++i)
                buffer.setSample (ch, i, points[i]);
        juce::dsp::AudioBlock<float> block (buffer);
        saturator.process (block, amount, c.mode);

        for (int ch = 0; ch < 3; ++ch)
            for (int i = 0; i < numPoints; ++i)
                EXPECT_NEAR (buffer.getSample (ch, i), referenceCurve (c.flavour, c.mode, amount, points[i]), 2.0e-6)
                    << "amount " << amount << ", x " << points[i] << ", channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Flavours, SaturatorCurves, testing::Values (
    CurveCase { SaturatorFlavour::bass, 0 }, CurveCase { SaturatorFlavour::bass, 1 }, CurveCase { SaturatorFlavour::bass, 2 },
    CurveCase { SaturatorFlavour::vocals, 0 }, CurveCase { SaturatorFlavour::vocals, 1 }, CurveCase { SaturatorFlavour::vocals, 2 },
    CurveCase { SaturatorFlavour::guitars, 0 }, CurveCase { SaturatorFlavour::guitars, 1 }, CurveCase { SaturatorFlavour::guitars, 2 }));

// Values worked out by hand from the curves.
TEST (Saturator, HitsTheWorkedExamples)
{
    auto shapeOne = [] (SaturatorFlavour flavour, int mode, float amount, float x)
    {
        Saturator saturator (flavour);
        saturator.prepare (48000.0);
        float sample = x;
        float* channels[] = { &sample };
        // The block wraps the stack sample through its pointer, so processing writes straight back
        // into sample.
        juce::dsp::AudioBlock<float> block (channels, 1, 1);
        saturator.process (block, amount, mode);
        return sample;
    };

    EXPECT_NEAR (shapeOne (SaturatorFlavour::guitars, 2, 1.0f, 0.01f), 0.0276418f, 1.0e-6f);
    EXPECT_EQ (shapeOne (SaturatorFlavour::guitars, 2, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ (shapeOne (SaturatorFlavour::guitars, 2, 1.0f, -1.0f), -1.0f);
    EXPECT_EQ (shapeOne (SaturatorFlavour::guitars, 2, 1.0f, 1.5f), 1.5f);

    // The cubic is flat at its peak: a large input gives 1 / sqrt (d) before the blend.
    EXPECT_NEAR (shapeOne (SaturatorFlavour::bass, 2, 0.5f, 10.0f), 1.0f / std::sqrt (6.5f), 1.0e-6f);
    // Vocals at a = 1 gives d = 10, so the cubic's flat peak yields −1/sqrt(10).
    EXPECT_NEAR (shapeOne (SaturatorFlavour::vocals, 2, 1.0f, -10.0f), -1.0f / std::sqrt (10.0f), 1.0e-6f);

    // The biased tanh stays near silence for silence.
    EXPECT_NEAR (shapeOne (SaturatorFlavour::vocals, 1, 1.0f, 0.0f), 1.1f * (std::tanh (0.35f) - 0.3364f) / std::sqrt (10.0f), 1.0e-6f);
    EXPECT_LT (std::abs (shapeOne (SaturatorFlavour::vocals, 1, 1.0f, 0.0f)), 1.0e-4f);
}

// With the amount below the switch-on point and nothing gliding, no sample changes, even beyond
// full scale.
TEST (Saturator, LeavesAudioUntouchedAtZero)
{
    for (const auto flavour : { SaturatorFlavour::bass, SaturatorFlavour::vocals, SaturatorFlavour::guitars })
    {
        for (const int mode : { 0, 1, 2 })
        {
            // 0.0004 lies below the switch-on point, while 0 is fully off.
            for (const float amount : { 0.0f, 0.0004f })
            {
                Saturator saturator (flavour);
                saturator.prepare (88200.0);
                juce::AudioBuffer<float> input (4, 1024);
                fillNoise (input, 3.0f);
                juce::AudioBuffer<float> buffer (input);
                juce::dsp::AudioBlock<float> block (buffer);
                saturator.process (block, amount, mode);
                // A second call checks that the untouched state persists beyond the first block.
                saturator.process (block, amount, mode);
                for (int ch = 0; ch < 4; ++ch)
                    EXPECT_TRUE (sameSamples (buffer, input, ch))
                        << nameOf (flavour) << " mode " << mode << " amount " << amount << " channel " << ch;
            }
        }
    }
}

// An index outside 0..2 is the mode-0 curve.
TEST (Saturator, TreatsUnknownModesAsModeZero)
{
    juce::AudioBuffer<float> input (2, 512);
    fillNoise (input, 1.5f);

    for (const auto flavour : { SaturatorFlavour::bass, SaturatorFlavour::guitars })
    {
        juce::AudioBuffer<float> expected (input);
        juce::dsp::AudioBlock<float> expectedBlock (expected);
        Saturator reference (flavour);
        reference.prepare (44100.0);
        reference.process (expectedBlock, 0.6f, 0);

        // Negative, just past the range, and far past it, all compared bit for bit with mode 0.
        for (const int mode : { -1, 3, 100 })
        {
            juce::AudioBuffer<float> buffer (input);
            juce::dsp::AudioBlock<float> block (buffer);
            Saturator saturator (flavour);
            saturator.prepare (44100.0);
            saturator.process (block, 0.6f, mode);
            EXPECT_TRUE (sameSamples (buffer, expected, 0) && sameSamples (buffer, expected, 1))
                << nameOf (flavour) << " mode " << mode;
        }
    }
}

// Turning the amount down keeps shaping along the linear 30 ms ramp; its last sample has w = 0
// and returns the input, and from there on the block is left alone.
TEST (Saturator, KeepsShapingWhileTheAmountRampsDown)
{
    constexpr double rate = 48000.0;
    // 30 ms at 48 kHz is 0.03 × 48000 = 1440 samples.
    constexpr int steps = 1440;
    Saturator saturator (SaturatorFlavour::vocals);
    saturator.prepare (rate);

    juce::AudioBuffer<float> warmUp (1, 64);
    fillNoise (warmUp, 0.5f);
    juce::dsp::AudioBlock<float> warmUpBlock (warmUp);
    // Warming up at full amount puts the glide's start at 1 before the ramp down begins.
    saturator.process (warmUpBlock, 1.0f, 0);

    juce::AudioBuffer<float> input (1, 2000);
    fillNoise (input, 0.8f);
    juce::AudioBuffer<float> buffer (input);
    juce::dsp::AudioBlock<float> block (buffer);
    saturator.process (block, 0.0f, 0);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // The expected amount at sample i is 1 − (i + 1)/1440. At i = 1439 this gives 0, and it
        // stays clamped at 0 afterwards.
        const double a = std::max (0.0, 1.0 - (i + 1.0) / steps);
        const float x = input.getSample (0, i);
        if (i >= steps - 1)
            ASSERT_EQ (buffer.getSample (0, i), x) << i;
        else
            ASSERT_NEAR (buffer.getSample (0, i), referenceCurve (SaturatorFlavour::vocals, 0, a, x), 1.0e-4) << i;
    }
    // At sample 1340 the amount is still about 0.069, giving w ≈ 0.55, so the output must differ
    // from the input there.
    EXPECT_NE (buffer.getSample (0, steps - 100), input.getSample (0, steps - 100));
}
} // namespace
