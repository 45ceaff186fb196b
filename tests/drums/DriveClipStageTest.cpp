/*
 * Tests DriveClipStage against double-precision models of its drive shaper and its clipper knee.
 * runOnce arms a fresh stage at 96 kHz, fills two channels from one source (the right one at -0.5
 * times the left), processes a copy and keeps the returned value, which the tests read as the
 * largest dB the knee took off. The tests cover an exact pass at zero, the shaper on each channel,
 * the knee's ceiling and reported amount, and the linear 30 ms glide of the amounts, which a
 * re-arm replaces with an immediate start.
 */
#include "DriveClipStage.h"
#include "../common/TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>

using braxo::DriveClipStage;

namespace
{
// The drive shaper in double precision.
double driven (double x, double d)
{
    // Pre-gain runs from 1 to 16 as d goes from 0 to 1; the bias makes the positive and negative
    // limits differ, and subtracting tanh (bias) keeps 0 mapped to 0. At d = 1 and x = 20 the
    // output is (1 - tanh 0.12) / 16^0.45, the limit checked below.
    const double pre = 15.0 * d + 1.0, bias = 0.12 * d;
    // The wet mix reaches 1 at d = 0.125; at d = 0.0625 it is 0.5, half dry.
    const double mix = std::min (8.0 * d, 1.0);
    return x + mix * ((std::tanh (pre * x + bias) - std::tanh (bias)) / std::pow (pre, 0.45) - x);
}

// The clipper's knee in double precision; `amountDb` receives what it took off.
double clipped (double y, double c, double& amountDb)
{
    // Clip c adds up to +18 dB before the knee: c = 1 scales by 10^0.9, about 7.94.
    y *= std::pow (10.0, 18.0 * c / 20.0);
    const double a = std::abs (y);
    amountDb = 0.0;
    // Below 0.6762 nothing changes; above it the excess is squeezed by tanh, so the output
    // approaches 0.6762 + 0.2898 = 0.966, the ceiling asserted later.
    if (a <= 0.6762)
        return y;
    const double t = 0.6762 + 0.2898 * std::tanh ((a - 0.6762) / 0.2898);
    amountDb = 20.0 * std::log10 (a / t);
    return std::copysign (t, y);
}

struct Run
{
    juce::AudioBuffer<float> input, output;
    float result;
};

Run runOnce (float drive, float clip, const std::function<float (int)>& source, int length = 2048)
{
    DriveClipStage stage;
    stage.rearm (96000.0);
    Run run { juce::AudioBuffer<float> (2, length), {}, 0.0f };
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            run.input.setSample (c, i, (c == 0 ? 1.0f : -0.5f) * source (i));
    run.output = run.input;
    juce::dsp::AudioBlock<float> block (run.output);
    run.result = stage.process (block, drive, clip);
    return run;
}
} // namespace

TEST (DriveClipStage, AtZeroThePassIsExact)
{
    const auto run = runOnce (0.0f, 0.0f, [] (int i) { return 3.0f * std::sin (0.01f * (float) i); });
    EXPECT_EQ (run.result, 0.0f);
    EXPECT_TRUE (sameSamples (run.input, run.output, 0));
    EXPECT_TRUE (sameSamples (run.input, run.output, 1));
}

TEST (DriveClipStage, DriveFollowsItsShaperOnEveryChannel)
{
    for (const float drive : { 0.01f, 0.0625f, 0.125f, 0.5f, 1.0f })
    {
        const auto run = runOnce (drive, 0.0f, [] (int i) { return 4.0f * std::sin (0.003f * (float) i); });
        EXPECT_EQ (run.result, 0.0f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < run.input.getNumSamples(); ++i)
                ASSERT_NEAR (run.output.getSample (c, i), driven (run.input.getSample (c, i), drive), 5.0e-6)
                    << "drive " << drive << " channel " << c << " sample " << i;
    }

    // Drive 1: silence stays silent, and the curve's asymmetric limits.
    const auto limits = runOnce (1.0f, 0.0f, [] (int i) { return i == 0 ? 0.0f : (i == 1 ? 20.0f : -20.0f); }, 3);
    // Zero in stays exactly zero because tanh (bias) is subtracted inside the shaper.
    EXPECT_EQ (limits.output.getSample (0, 0), 0.0f);
    EXPECT_NEAR (limits.output.getSample (0, 1), (1.0 - std::tanh (0.12)) / std::pow (16.0, 0.45), 5.0e-6);
    EXPECT_NEAR (limits.output.getSample (0, 2), (-1.0 - std::tanh (0.12)) / std::pow (16.0, 0.45), 5.0e-6);
}

TEST (DriveClipStage, ClipperHoldsTheKneeAndReportsWhatItTookOff)
{
    struct Case { float drive, clip, amplitude; };
    const Case cases[] { { 0.0f, 1.0f, 1.0f }, { 0.0f, 0.3f, 0.5f }, { 0.0f, 0.1f, 0.2f }, { 0.4f, 0.6f, 0.9f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "drive " << c.drive << " clip " << c.clip << " amplitude " << c.amplitude);
        const auto run = runOnce (c.drive, c.clip, [&] (int i) { return c.amplitude * std::sin (0.0123f * (float) i); });

        double largest = 0.0, peak = 0.0;
        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < run.input.getNumSamples(); ++i)
            {
                double amount = 0.0;
                const double expected = clipped (driven (run.input.getSample (ch, i), c.drive), c.clip, amount);
                ASSERT_NEAR (run.output.getSample (ch, i), expected, 5.0e-6) << "sample " << i;
                largest = std::max (largest, amount);
                peak = std::max (peak, (double) std::abs (run.output.getSample (ch, i)));
            }
        }
        // The returned value must equal the largest per-sample reduction over both channels.
        EXPECT_NEAR (run.result, largest, 1.0e-4);
        EXPECT_LT (peak, 0.966);
    }

    // Full scale at +18 dB: pressed right up to the knee's limit.
    const auto full = runOnce (0.0f, 1.0f, [] (int i) { return std::sin (0.0123f * (float) i); });
    EXPECT_GT (full.output.getMagnitude (0, 0, 2048), 0.95f);
    EXPECT_GT (full.result, 10.0f);

    // Gain without reaching the knee: applied, nothing clipped.
    const auto below = runOnce (0.0f, 0.5f, [] (int i) { return 0.2f * std::sin (0.0123f * (float) i); });
    EXPECT_EQ (below.result, 0.0f);
    // 0.2 x 10^(9/20) is about 0.356, below the knee, so clip 0.5 shows as a plain +9 dB gain.
    EXPECT_NEAR (below.output.getMagnitude (0, 0, 2048), 0.2 * std::pow (10.0, 9.0 / 20.0), 1.0e-4);
}

// Amounts glide linearly over 30 ms at the stage's rate; after a re-arm (a new oversampling
// factor) the next block starts on its values instead.
TEST (DriveClipStage, AmountsGlideAndSnapAfterRearm)
{
    const double rate = 4.0 * 48000.0;
    // At 192 kHz this gives 5760 steps.
    const int steps = (int) std::floor (0.03 * rate);
    const float level = 0.01f; // far below the knee, so the output shows the clip gain itself

    DriveClipStage stage;
    stage.rearm (rate);
    juce::AudioBuffer<float> buffer (1, steps + 100);
    const auto runBlock = [&] (float clip) {
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), level, buffer.getNumSamples());
        juce::dsp::AudioBlock<float> block (buffer);
        stage.process (block, 0.0f, clip);
    };
    // Inverts the clip gain 10^(0.9 c) to recover the amount c from the output.
    const auto clipAt = [&] (int i) { return std::log10 (buffer.getSample (0, i) / level) / 0.9; };

    runBlock (0.0f);
    EXPECT_EQ (buffer.getSample (0, 0), level);

    runBlock (1.0f);
    for (int i = 0; i < steps; ++i)
    {
        // The ramp has already moved one step at sample 0, reaching (i + 1) / steps at sample i.
        const double expected = (double) (i + 1) / steps;
        // With 5760 steps this holds only for the first two samples, where the output must still
        // be exactly the input level.
        if (expected <= 0.0005)
            ASSERT_EQ (buffer.getSample (0, i), level) << "clipper still off at step " << i;
        else
            ASSERT_NEAR (clipAt (i), expected, 5.0e-5) << "step " << i;
    }
    EXPECT_NEAR (clipAt (steps + 50), 1.0, 1.0e-6);

    // After the re-arm the next block must start at 0.25 with no glide down from 1.
    stage.rearm (rate);
    runBlock (0.25f);
    EXPECT_NEAR (clipAt (0), 0.25, 1.0e-6) << "snapped, no glide from 1";
    EXPECT_NEAR (clipAt (steps + 50), 0.25, 1.0e-6);
}
