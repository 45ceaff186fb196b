/*
 * Checks the Limiter against a literal version of the same algorithm that recomputes the minimum
 * of the whole gain ring for every sample. Both get identical material for half a second in
 * fixed-size blocks, with the output and limit gains changed from the fifth block on. They must
 * agree on every sample, on the reported gain reduction and on each channel's peak. The table
 * covers quiet and hard-driven settings, mono, ramping gains, one-sample blocks and blocks longer
 * than the ring.
 */
#include "dsp/Limiter.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <vector>

namespace
{
// The limiter written out literally, one sample at a time, with a full scan of the gain ring for
// every sample: what the fast version (a running ring minimum) must reproduce.
struct LiteralLimiter
{
    // Must run before process, since it sizes every buffer from the rate.
    void prepare (double rate, int channels)
    {
        // 1.5 ms of samples, at least one: 44100 Hz gives round (66.15) = 66.
        lookahead = juce::jmax (1, (int) std::round (rate * 0.0015));
        numChannels = juce::jmin (channels, 2);
        for (auto& line : delay)
            line.assign ((size_t) lookahead + 1, 0.0f);
        gainRing.assign ((size_t) lookahead + 1, 1.0f);
        writeIndex = 0;
        envelope = 1.0f;
        // The attack time constant is a third of the lookahead, so a falling envelope covers about
        // 1 - e^-3, some 95 %, of its way before the peak reaches the output; release has an 80 ms
        // time constant.
        attackCoeff = (float) std::exp (-1.0 / (lookahead / 3.0));
        releaseCoeff = (float) std::exp (-1.0 / (0.08 * rate));
        outputGain.reset (rate, 0.03);
        limitGain.reset (rate, 0.03);
        // Makes the first process jump straight to its gains instead of gliding from the
        // smoothers' starting value.
        firstBlock = true;
    }

    Limiter::Result process (juce::AudioBuffer<float>& buffer, float outputDb, float limitDb)
    {
        const float gOut = std::pow (10.0f, 0.05f * outputDb);
        const float gLim = std::pow (10.0f, 0.05f * limitDb);
        if (firstBlock)
        {
            outputGain.setCurrentAndTargetValue (gOut);
            limitGain.setCurrentAndTargetValue (gLim);
            firstBlock = false;
        }
        // After the first block, each new target starts a linear glide over 30 ms.
        outputGain.setTargetValue (gOut);
        limitGain.setTargetValue (gLim);

        // Only the first one or two channels are limited; any further channels are left as they
        // came.
        const int channels = juce::jmin (buffer.getNumChannels(), numChannels);
        const int n = lookahead + 1;
        float peak[2] {};
        float gr = 0.0f;
        for (int j = 0; j < buffer.getNumSamples(); ++j)
        {
            const float a = outputGain.getNextValue();
            const float b = limitGain.getNextValue();
            // The gain is applied before the delay, so a change is heard one lookahead later.
            const float drive = b * a;

            float p = 0.0f;
            for (int c = 0; c < channels; ++c)
            {
                const float v = drive * buffer.getSample (c, j);
                delay[c][(size_t) writeIndex] = v;
                p = std::max (p, std::abs (v));
            }
            // The gain that brings this sample's largest channel to 0.966, or 1 when it is under
            // that: p = 1.932 gives 0.5.
            gainRing[(size_t) writeIndex] = p > 0.966f ? 0.966f / p : 1.0f;

            // A full scan of every slot gives the smallest gain needed by any sample from the one
            // now leaving to the one just written.
            float m = 1.0f;
            for (const float g : gainRing)
                m = std::min (m, g);
            // Moves toward m with the attack coefficient when the envelope must come down, and
            // with the release coefficient when it may rise.
            envelope = m + (envelope - m) * (envelope > m ? attackCoeff : releaseCoeff);

            // The oldest slot is read after this sample's write; writeIndex then moves to it for
            // the next write.
            const int r = (writeIndex + 1) % n;
            for (int c = 0; c < channels; ++c)
            {
                // The hard clamp catches any sample the envelope did not bring under 0.966.
                const float y = juce::jlimit (-0.966f, 0.966f, envelope * delay[c][(size_t) r]);
                buffer.setSample (c, j, y);
                peak[c] = std::max (peak[c], std::abs (y));
            }
            // The largest reduction in the block; the 1e-9 floor caps it at 180 dB.
            gr = std::max (gr, -20.0f * std::log10 (envelope < 1.0e-9f ? 1.0e-9f : envelope));
            writeIndex = r;
        }
        // A mono buffer repeats its one peak on the right.
        return { gr, peak[0], channels != 1 ? peak[1] : peak[0] };
    }

    int lookahead = 0, numChannels = 2, writeIndex = 0;
    std::vector<float> delay[2];
    std::vector<float> gainRing;
    float envelope = 1.0f, attackCoeff = 0.0f, releaseCoeff = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain, limitGain;
    bool firstBlock = true;
};

// Bursts of a decaying tone over low noise, different on each channel: peaks that come and go
// faster and slower than the lookahead and the release.
float material (int channel, int i, juce::Random& random)
{
    // Every 3000 samples the tone restarts at full level and then decays by a factor of e^-0.002
    // per sample.
    const int burst = i % 3000;
    const float tone = std::sin (0.031f * (float) i + (float) channel) * std::exp (-0.002f * (float) burst);
    return 0.9f * tone + 0.05f * (random.nextFloat() * 2.0f - 1.0f);
}

struct Case
{
    double rate;
    int channels;
    int blockSize;
    float outputDb, limitDb;
    float laterOutputDb, laterLimitDb; // from the fifth block on
};

void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << c.channels << " ch, blocks of " << c.blockSize << ", output " << c.outputDb << " then "
        << c.laterOutputDb << " dB, limit " << c.limitDb << " then " << c.laterLimitDb << " dB";
}

class LimiterAgainstLiteral : public testing::TestWithParam<Case> {};

TEST_P (LimiterAgainstLiteral, SameSamplesReductionAndPeaks)
{
    const auto& c = GetParam();
    Limiter fast;
    LiteralLimiter literal;
    fast.prepare (c.rate, c.channels);
    literal.prepare (c.rate, c.channels);
    // Both must delay by the same lookahead, or their samples would be compared out of step.
    ASSERT_EQ (fast.lookahead, literal.lookahead);

    // One generator is enough, since b is a copy of a and both limiters see the same input.
    juce::Random random (7);
    const int total = (int) (c.rate * 0.5);
    float worst = 0.0f;
    for (int start = 0, block = 0; start < total; start += c.blockSize, ++block)
    {
        juce::AudioBuffer<float> a (c.channels, c.blockSize);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
                a.setSample (ch, i, material (ch, start + i, random));
        juce::AudioBuffer<float> b (a);

        // From the fifth block on the gains change, so both sets of smoothers must glide alike.
        const bool later = block >= 4;
        const auto rf = fast.process (a, later ? c.laterOutputDb : c.outputDb, later ? c.laterLimitDb : c.limitDb);
        const auto rl = literal.process (b, later ? c.laterOutputDb : c.outputDb, later ? c.laterLimitDb : c.limitDb);

        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
                worst = std::max (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
        ASSERT_NEAR (rf.gainReductionDb, rl.gainReductionDb, 1.0e-4f) << "block " << block;
        ASSERT_NEAR (rf.peakLeft, rl.peakLeft, 1.0e-6f) << "block " << block;
        ASSERT_NEAR (rf.peakRight, rl.peakRight, 1.0e-6f) << "block " << block;
    }
    EXPECT_LE (worst, 1.0e-6f);
}

// In the last case, 22050 Hz gives a lookahead of 33, so each 4096-sample block wraps the 34-slot
// ring many times.
INSTANTIATE_TEST_SUITE_P (Settings, LimiterAgainstLiteral, testing::Values (
    Case { 44100.0, 2, 512, 0.0f, 0.0f, 0.0f, 0.0f },      // mostly under the ceiling
    Case { 48000.0, 2, 64, 0.0f, 12.0f, 0.0f, 12.0f },     // driven hard
    Case { 96000.0, 1, 333, -6.0f, 3.0f, 6.0f, 9.0f },     // mono, both gains ramping
    Case { 44100.0, 2, 1, 6.0f, 6.0f, -24.0f, 0.0f },      // one sample per block
    Case { 22050.0, 2, 4096, 12.0f, 12.0f, 12.0f, 0.0f })); // blocks longer than the ring
} // namespace
