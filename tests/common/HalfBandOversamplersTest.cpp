#include "dsp/FirHalfBandOversampler.h"
#include "dsp/PolyphaseOversampler.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>

namespace
{
using JuceOversampler = juce::dsp::Oversampling<float>;

// The same nonlinear stage on both up-sampled blocks, as the amp stage or saturator would be.
void shape (juce::dsp::AudioBlock<float>& block)
{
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

// Each of our half-band oversamplers and the JUCE design it reproduces.
template <typename Ours, JuceOversampler::FilterType design>
struct Engine
{
    using Type = Ours;
    static constexpr JuceOversampler::FilterType filter = design;
};

template <typename E>
class HalfBandOversamplerMatch : public testing::Test
{
};

using Engines = testing::Types<Engine<PolyphaseOversampler, JuceOversampler::filterHalfBandPolyphaseIIR>,
                               Engine<FirHalfBandOversampler, JuceOversampler::filterHalfBandFIREquiripple>>;
TYPED_TEST_SUITE (HalfBandOversamplerMatch, Engines);

// Blocks of irregular sizes (one sample, odd lengths, the prepared maximum) through ours and
// JUCE's at every factor, with the prepared channel count and with fewer channels in the block
// than prepared: the same latency, and the same samples to the last bit.
TYPED_TEST (HalfBandOversamplerMatch, EveryBlockIsBitIdenticalToJuce)
{
    struct Case { int factorIndex, preparedChannels, blockChannels; };
    const Case cases[] { { 1, 1, 1 }, { 2, 1, 1 }, { 3, 1, 1 }, { 1, 2, 2 }, { 2, 2, 2 }, { 3, 2, 2 }, { 2, 2, 1 }, { 3, 2, 1 } };
    constexpr int maxBlock = 256;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "factor index " << c.factorIndex << ", prepared channels " << c.preparedChannels
                                         << ", block channels " << c.blockChannels);
        typename TypeParam::Type ours;
        ours.prepare (c.preparedChannels, c.factorIndex, maxBlock);
        JuceOversampler juce ((size_t) c.preparedChannels, (size_t) c.factorIndex, TypeParam::filter, true, true);
        juce.initProcessing (maxBlock);
        EXPECT_EQ (ours.getLatencyInSamples(), juce.getLatencyInSamples());

        const auto input = fadingNoise (c.blockChannels, 6000);
        auto a = input, b = input;
        const int sizes[] = { 1, 7, 256, 100, 33, 255, 2, 64 };
        for (int start = 0, k = 0; start < input.getNumSamples(); ++k)
        {
            const int n = juce::jmin (sizes[k % 8], input.getNumSamples() - start);
            juce::dsp::AudioBlock<float> blockA (a), blockB (b);
            auto partA = blockA.getSubBlock ((size_t) start, (size_t) n);
            auto partB = blockB.getSubBlock ((size_t) start, (size_t) n);

            auto upA = ours.processSamplesUp (partA);
            auto upB = juce.processSamplesUp (partB);
            ASSERT_EQ (upA.getNumChannels(), upB.getNumChannels());
            ASSERT_EQ (upA.getNumSamples(), upB.getNumSamples());
            shape (upA);
            shape (upB);
            ours.processSamplesDown (partA);
            juce.processSamplesDown (partB);
            start += n;
        }

        int mismatches = 0;
        float largest = 0.0f;
        for (int ch = 0; ch < c.blockChannels; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                mismatches += a.getSample (ch, i) != b.getSample (ch, i) ? 1 : 0;
                largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
            }
        EXPECT_EQ (mismatches, 0) << "largest difference " << largest;

        // After a reset both start again from silence.
        ours.reset();
        juce.reset();
        auto e = input, d = input;
        juce::dsp::AudioBlock<float> blockE (e), blockD (d);
        auto partE = blockE.getSubBlock (0, maxBlock), partD = blockD.getSubBlock (0, maxBlock);
        auto upE = ours.processSamplesUp (partE);
        auto upD = juce.processSamplesUp (partD);
        shape (upE);
        shape (upD);
        ours.processSamplesDown (partE);
        juce.processSamplesDown (partD);
        for (int ch = 0; ch < c.blockChannels; ++ch)
            EXPECT_TRUE (sameSamples (e, d, ch)) << "after reset, channel " << ch;
    }
}
} // namespace
