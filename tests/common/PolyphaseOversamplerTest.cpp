/*
 * Checks that PolyphaseOversampler gives bit-identical results to JUCE's Oversampling with
 * polyphase IIR half-band filters. Each case runs the same input in irregular block sizes through
 * both, shaping the up-sampled blocks with one shared nonlinearity before down-sampling in place.
 * It then compares every output sample exactly, and once more after a reset of both.
 */
#include "dsp/PolyphaseOversampler.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>
#include <tuple>

namespace
{
using JuceOversampler = juce::dsp::Oversampling<float>;

// The same nonlinear stage on both up-sampled blocks, as the amp stage or saturator would be.
void shape (juce::dsp::AudioBlock<float>& block)
{
    // Works on every channel the block holds, so a block with fewer channels than were prepared is
    // shaped only on those it has.
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        float* x = block.getChannelPointer (ch);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            x[i] = std::tanh (2.0f * x[i]) + 0.1f * x[i] * x[i];
    }
}

// Noise that dies away to nothing halfway, so the state passes through JUCE's flush to zero.
juce::AudioBuffer<float> fadingNoise (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    fillNoise (buffer, 0.9f, channels * 100 + samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = samples / 3; i < samples; ++i)
            buffer.setSample (ch, i, i < samples / 2 ? buffer.getSample (ch, i) * std::pow (0.9f, (float) (i - samples / 3)) : 0.0f);
    return buffer;
}

// Blocks of irregular sizes (one sample, odd lengths, the prepared maximum) through ours and
// JUCE's, with the prepared channel count and with fewer channels in the block than prepared.
class PolyphaseOversamplerMatch : public testing::TestWithParam<std::tuple<int, int, int>>
{
};

TEST_P (PolyphaseOversamplerMatch, EveryBlockIsBitIdenticalToJuce)
{
    // Factor index, channels the oversamplers are prepared for, and channels the test blocks
    // actually carry.
    const auto [factorIndex, preparedChannels, blockChannels] = GetParam();
    constexpr int maxBlock = 256;

    PolyphaseOversampler ours;
    ours.prepare (preparedChannels, factorIndex, maxBlock);
    // The JUCE reference uses maximum quality and integer latency, so its latency must equal ours.
    JuceOversampler juce ((size_t) preparedChannels, (size_t) factorIndex, JuceOversampler::filterHalfBandPolyphaseIIR, true, true);
    juce.initProcessing (maxBlock);
    EXPECT_EQ (ours.getLatencyInSamples(), juce.getLatencyInSamples());

    const auto input = fadingNoise (blockChannels, 6000);
    auto a = input, b = input;
    // The sizes sum to 718 and repeat. For 6000 samples, eight full cycles cover 5744, then 1 and
    // 7 follow, and the 256 is cut to the remaining 248 below.
    const int sizes[] = { 1, 7, 256, 100, 33, 255, 2, 64 };
    int mismatches = 0;
    for (int start = 0, k = 0; start < input.getNumSamples(); ++k)
    {
        const int n = juce::jmin (sizes[k % 8], input.getNumSamples() - start);
        juce::dsp::AudioBlock<float> blockA (a), blockB (b);
        auto partA = blockA.getSubBlock ((size_t) start, (size_t) n);
        auto partB = blockB.getSubBlock ((size_t) start, (size_t) n);

        auto upA = ours.processSamplesUp (partA);
        auto upB = juce.processSamplesUp (partB);
        // Both up-sampled blocks must agree in shape before the same nonlinearity is applied to
        // them.
        ASSERT_EQ (upA.getNumChannels(), upB.getNumChannels());
        ASSERT_EQ (upA.getNumSamples(), upB.getNumSamples());
        shape (upA);
        shape (upB);
        // Down-sampling writes back into the sub-block of a or b, so the whole buffers end up
        // holding each side's output.
        ours.processSamplesDown (partA);
        juce.processSamplesDown (partB);
        start += n;
    }

    // Exact float inequality is counted, so any rounding difference anywhere in the 6000 samples
    // fails the test.
    for (int ch = 0; ch < blockChannels; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            mismatches += a.getSample (ch, i) != b.getSample (ch, i) ? 1 : 0;
    EXPECT_EQ (mismatches, 0);

    // After a reset both start again from silence.
    ours.reset();
    juce.reset();
    // Fresh copies of the input, so only the first maxBlock samples after reset are compared.
    auto c = input, d = input;
    juce::dsp::AudioBlock<float> blockC (c), blockD (d);
    auto partC = blockC.getSubBlock (0, maxBlock), partD = blockD.getSubBlock (0, maxBlock);
    auto upC = ours.processSamplesUp (partC);
    auto upD = juce.processSamplesUp (partD);
    shape (upC);
    shape (upD);
    ours.processSamplesDown (partC);
    juce.processSamplesDown (partD);
    for (int ch = 0; ch < blockChannels; ++ch)
        EXPECT_TRUE (sameSamples (c, d, ch)) << "after reset, channel " << ch;
}

// The last two cases prepare for two channels but pass one-channel blocks.
INSTANTIATE_TEST_SUITE_P (FactorsAndChannels, PolyphaseOversamplerMatch,
                          testing::Values (std::tuple (1, 1, 1), std::tuple (2, 1, 1), std::tuple (3, 1, 1),
                                           std::tuple (1, 2, 2), std::tuple (2, 2, 2), std::tuple (3, 2, 2),
                                           std::tuple (2, 2, 1), std::tuple (3, 2, 1)));
} // namespace
