#include "dsp/Limiter.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iomanip>

namespace
{
constexpr double pi = 3.141592653589793;

// Runs a buffer through the limiter in blocks of varying size, as a host would.
Limiter::Result processInBlocks (Limiter& limiter, juce::AudioBuffer<float>& buffer, float outputDb, float limitDb)
{
    Limiter::Result worst;
    juce::Random sizes (99);
    for (int start = 0; start < buffer.getNumSamples();)
    {
        const int size = juce::jmin (1 + sizes.nextInt (1024), buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, size);
        const auto r = limiter.process (block, outputDb, limitDb);
        worst.gainReductionDb = std::max (worst.gainReductionDb, r.gainReductionDb);
        worst.peakLeft = std::max (worst.peakLeft, r.peakLeft);
        worst.peakRight = std::max (worst.peakRight, r.peakRight);
        start += size;
    }
    return worst;
}

struct RateCase
{
    double rate;
    int lookahead;
};

class LimiterLookahead : public testing::TestWithParam<RateCase> {};

// 1.5 ms rounded half away from zero, never below one sample; an impulse under the ceiling
// comes out exactly that much later and unchanged.
TEST_P (LimiterLookahead, DelaysAnImpulseByTheLookahead)
{
    const auto c = GetParam();
    Limiter limiter;
    limiter.prepare (c.rate, 2);
    ASSERT_EQ (limiter.lookahead, c.lookahead);

    juce::AudioBuffer<float> buffer (2, 1000);
    buffer.clear();
    buffer.setSample (0, 10, 0.5f);
    buffer.setSample (1, 20, -0.25f);
    processInBlocks (limiter, buffer, 0.0f, 0.0f);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), i == 10 + c.lookahead ? 0.5f : 0.0f) << i;
        ASSERT_EQ (buffer.getSample (1, i), i == 20 + c.lookahead ? -0.25f : 0.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, LimiterLookahead, testing::Values (
    RateCase { 44100.0, 66 }, RateCase { 48000.0, 72 }, RateCase { 88200.0, 132 }, RateCase { 96000.0, 144 },
    RateCase { 192000.0, 288 }, RateCase { 22050.0, 33 }, RateCase { 1000.0, 2 }, RateCase { 100.0, 1 }));

struct LoudCase
{
    const char* name;
    double rate;
    void (*fill) (juce::AudioBuffer<float>&, double rate);
};

void PrintTo (const LoudCase& c, std::ostream* os) { *os << c.name << " at " << c.rate << " Hz"; }

void loudNoise (juce::AudioBuffer<float>& b, double) { fillNoise (b, 1.0f, 77); }

void loudSine (juce::AudioBuffer<float>& b, double rate)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        b.setSample (0, i, (float) std::sin (2.0 * pi * 997.0 * i / rate));
        b.setSample (1, i, 0.7f * (float) std::sin (2.0 * pi * 61.0 * i / rate));
    }
}

// Bursts of full-scale noise between silences: every onset is a fresh transient.
void noiseBursts (juce::AudioBuffer<float>& b, double rate)
{
    fillNoise (b, 1.0f, 5);
    const int period = (int) (0.25 * rate);
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (i % period > period / 2)
                b.setSample (c, i, 0.0f);
}

class LimiterCeiling : public testing::TestWithParam<LoudCase> {};

float worstPeak = 0.0f;

// 24 dB of gain into 10 s of loud material: not one sample above the ceiling.
TEST_P (LimiterCeiling, HoldsTheCeilingOverTenLoudSeconds)
{
    const auto c = GetParam();
    Limiter limiter;
    limiter.prepare (c.rate, 2);
    juce::AudioBuffer<float> buffer (2, (int) (10.0 * c.rate));
    c.fill (buffer, c.rate);

    const auto result = processInBlocks (limiter, buffer, 12.0f, 12.0f);
    const float peak = juce::jmax (buffer.getMagnitude (0, 0, buffer.getNumSamples()),
                                   buffer.getMagnitude (1, 0, buffer.getNumSamples()));
    worstPeak = juce::jmax (worstPeak, peak);
    std::cout << std::setprecision (9) << "[ measured ] peak " << peak << ", largest gain reduction " << result.gainReductionDb
              << " dB (worst peak so far " << worstPeak << ")\n";

    EXPECT_LE (peak, Limiter::ceiling);
    EXPECT_GT (peak, 0.9f);
    EXPECT_EQ (result.peakLeft, buffer.getMagnitude (0, 0, buffer.getNumSamples()));
    EXPECT_EQ (result.peakRight, buffer.getMagnitude (1, 0, buffer.getNumSamples()));
}

INSTANTIATE_TEST_SUITE_P (Material, LimiterCeiling, testing::Values (
    LoudCase { "noise", 44100.0, loudNoise }, LoudCase { "sines", 44100.0, loudSine },
    LoudCase { "noise bursts", 48000.0, noiseBursts }, LoudCase { "sines", 96000.0, loudSine }));

struct SteadyCase
{
    const char* name;
    double frequency;   // 0 for a constant level
};

void PrintTo (const SteadyCase& c, std::ostream* os) { *os << c.name; }

class LimiterGainReduction : public testing::TestWithParam<SteadyCase> {};

// A steady 0.5 driven by 12 dB (peaks near 1.99) settles at the ceiling, and the reduction the
// limiter reports is the one its output shows: 20 log10 (1.99 / 0.966), about 6.3 dB.
TEST_P (LimiterGainReduction, ReportsTheReductionItApplies)
{
    constexpr double rate = 44100.0;
    const auto c = GetParam();
    Limiter limiter;
    limiter.prepare (rate, 2);

    juce::AudioBuffer<float> buffer (2, (int) rate);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float x = c.frequency > 0.0 ? 0.5f * (float) std::sin (2.0 * pi * c.frequency * i / rate) : 0.5f;
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    processInBlocks (limiter, buffer, 0.0f, 12.0f);

    juce::AudioBuffer<float> last (buffer.getArrayOfWritePointers(), 2, 0, 2048);
    for (int i = 0; i < 2048; ++i)
        for (int ch = 0; ch < 2; ++ch)
            last.setSample (ch, i, c.frequency > 0.0 ? 0.5f * (float) std::sin (2.0 * pi * c.frequency * (i + (int) rate) / rate) : 0.5f);
    const auto result = limiter.process (last, 0.0f, 12.0f);

    const double drive = std::pow (10.0, 12.0 / 20.0);
    const double measuredDb = 20.0 * std::log10 (drive * 0.5 / result.peakLeft);
    EXPECT_NEAR (result.gainReductionDb, measuredDb, 0.1);
    EXPECT_NEAR (result.gainReductionDb, 20.0 * std::log10 (drive * 0.5 / 0.966), 0.1);
    EXPECT_NEAR (result.peakLeft, Limiter::ceiling, 0.005);
}

INSTANTIATE_TEST_SUITE_P (Signals, LimiterGainReduction, testing::Values (
    SteadyCase { "constant", 0.0 }, SteadyCase { "sine 100 Hz", 100.0 }, SteadyCase { "sine 1 kHz", 1000.0 }));

// Below the ceiling at unity gain nothing is reduced and the output is the delayed input.
TEST (Limiter, LeavesQuietAudioAlone)
{
    Limiter limiter;
    limiter.prepare (48000.0, 2);
    juce::AudioBuffer<float> input (2, 4800);
    fillNoise (input, 0.9f);
    juce::AudioBuffer<float> buffer (input);

    const auto result = processInBlocks (limiter, buffer, 0.0f, 0.0f);
    EXPECT_EQ (result.gainReductionDb, 0.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = limiter.lookahead; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i - limiter.lookahead)) << i;
}

// A mono buffer is one channel limited; the right-hand peak repeats the left. In stereo the two
// peaks are the channels' own, and a third channel is not touched.
TEST (Limiter, ReportsPeaksPerChannel)
{
    for (const int preparedChannels : { 1, 2 })
    {
        Limiter limiter;
        limiter.prepare (44100.0, preparedChannels);
        juce::AudioBuffer<float> mono (1, 2000);
        fillNoise (mono, 0.4f);
        const auto r = limiter.process (mono, 0.0f, 0.0f);
        EXPECT_GT (r.peakLeft, 0.3f);
        EXPECT_EQ (r.peakRight, r.peakLeft) << "prepared for " << preparedChannels;
    }

    Limiter limiter;
    limiter.prepare (44100.0, 2);
    juce::AudioBuffer<float> input (3, 2000);
    fillNoise (input, 0.8f);
    input.applyGain (1, 0, 2000, 0.25f);
    juce::AudioBuffer<float> buffer (input);
    const auto r = limiter.process (buffer, 0.0f, 0.0f);
    EXPECT_EQ (r.peakLeft, buffer.getMagnitude (0, 0, 2000));
    EXPECT_EQ (r.peakRight, buffer.getMagnitude (1, 0, 2000));
    EXPECT_LT (r.peakRight, 0.5f * r.peakLeft);
    EXPECT_TRUE (sameSamples (buffer, input, 2));
}

// The output gain glides linearly over 30 ms, heard one lookahead later as the gain comes before
// the delay line; a change within float rounding starts no glide.
TEST (Limiter, RampsTheOutputGainLinearly)
{
    constexpr double rate = 44100.0;
    constexpr int steps = 1323;
    Limiter limiter;
    limiter.prepare (rate, 1);

    juce::AudioBuffer<float> buffer (1, 200);
    for (int i = 0; i < 200; ++i)
        buffer.setSample (0, i, 0.25f);
    limiter.process (buffer, 0.0f, 0.0f);

    juce::AudioBuffer<float> ramp (1, 2000);
    for (int i = 0; i < 2000; ++i)
        ramp.setSample (0, i, 0.25f);
    limiter.process (ramp, -6.0f, 0.0f);

    const double target = std::pow (10.0f, 0.05f * -6.0f);
    for (int i = 0; i < 2000; ++i)
    {
        const double progress = juce::jlimit (0.0, 1.0, (i - limiter.lookahead + 1.0) / steps);
        ASSERT_NEAR (ramp.getSample (0, i), 0.25 * (1.0 + (target - 1.0) * progress), 1.0e-5) << i;
    }

    // The next dB value up gives a gain one rounding step away: no new glide for that.
    const float nearby = std::nextafter (-6.0f, 0.0f);
    ASSERT_NE (std::pow (10.0f, 0.05f * nearby), std::pow (10.0f, 0.05f * -6.0f));
    juce::AudioBuffer<float> shortBlock (ramp.getArrayOfWritePointers(), 1, 0, 100);
    limiter.process (shortBlock, nearby, 0.0f);
    EXPECT_FALSE (limiter.outputGain.isSmoothing());
    limiter.process (shortBlock, -5.9f, 0.0f);
    EXPECT_TRUE (limiter.outputGain.isSmoothing());
}

// A host may process a limiter it never prepared: the audio passes as it came.
TEST (Limiter, PassesAudioBeforePrepare)
{
    Limiter limiter;
    juce::AudioBuffer<float> input (2, 512);
    fillNoise (input, 2.0f);
    juce::AudioBuffer<float> buffer (input);

    const auto r = limiter.process (buffer, 12.0f, 12.0f);
    EXPECT_TRUE (sameSamples (buffer, input, 0));
    EXPECT_TRUE (sameSamples (buffer, input, 1));
    EXPECT_EQ (r.gainReductionDb, 0.0f);
    EXPECT_EQ (r.peakLeft, input.getMagnitude (0, 0, 512));
}
} // namespace
