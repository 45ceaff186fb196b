#include "dsp/OversamplerBank.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
using Filter = OversamplerBank::Oversampler::FilterType;

// A bank sized for short blocks, handed one long block: processed in parts, it gives exactly what
// a bank sized for the whole block gives, at every factor and with both filter designs.
TEST (OversamplerBank, LongerBlockThanPreparedMatchesAWholeBlock)
{
    const auto shape = [] (juce::dsp::AudioBlock<float>& b) {
        for (size_t ch = 0; ch < b.getNumChannels(); ++ch)
            for (size_t i = 0; i < b.getNumSamples(); ++i)
                b.setSample ((int) ch, (int) i, std::tanh (3.0f * b.getSample ((int) ch, (int) i)));
    };

    for (const auto filter : { Filter::filterHalfBandPolyphaseIIR, Filter::filterHalfBandFIREquiripple })
    {
        for (int index = 1; index < OversamplerBank::numChoices; ++index)
        {
            OversamplerBank small, whole;
            small.prepare (2, 64, filter);
            whole.prepare (2, 1000, filter);

            juce::AudioBuffer<float> parts (2, 1000);
            fillNoise (parts, 0.8f, index);
            auto reference = parts;

            int calls = 0;
            juce::dsp::AudioBlock<float> partsBlock (parts), referenceBlock (reference);
            small.process (index, partsBlock, [&] (juce::dsp::AudioBlock<float>& b) { ++calls; shape (b); });
            whole.process (index, referenceBlock, shape);

            EXPECT_EQ (calls, 16) << "1000 samples in parts of 64";
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_TRUE (sameSamples (parts, reference, ch)) << "factor index " << index << ", channel " << ch;
        }
    }
}

// Channels the bank was not prepared for are passed over rather than written past its buffers.
TEST (OversamplerBank, ChannelsBeyondThePreparedOnesAreLeftAlone)
{
    OversamplerBank bank;
    bank.prepare (1, 256, Filter::filterHalfBandPolyphaseIIR);

    juce::AudioBuffer<float> buffer (2, 256);
    fillNoise (buffer, 0.5f);
    const auto before = buffer;
    juce::dsp::AudioBlock<float> block (buffer);
    bank.process (2, block, [] (juce::dsp::AudioBlock<float>& b) {
        EXPECT_EQ (b.getNumChannels(), 1u);
        b.multiplyBy (0.5f);
    });

    EXPECT_TRUE (sameSamples (buffer, before, 1));
    EXPECT_FALSE (sameSamples (buffer, before, 0));
}

// At 1X, and before prepare, the stage runs on the host block itself.
TEST (OversamplerBank, OneXRunsOnTheHostBlock)
{
    OversamplerBank bank;
    juce::AudioBuffer<float> buffer (2, 5000);
    juce::dsp::AudioBlock<float> block (buffer);
    for (const int index : { 0, 2 })
    {
        size_t seen = 0;
        bank.process (index, block, [&] (juce::dsp::AudioBlock<float>& b) { seen = b.getNumSamples(); });
        EXPECT_EQ (seen, 5000u) << "index " << index << ", unprepared";
    }
    EXPECT_EQ (bank.maxLatency(), 0);

    bank.prepare (2, 64, Filter::filterHalfBandFIREquiripple);
    EXPECT_EQ (bank.maxLatency(), 65) << "the 8X FIR chain";
}
} // namespace
