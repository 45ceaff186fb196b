// Counts heap traffic on the audio path; the counting allocation functions come from the one
// include below and replace the global ones for the whole bass_tests executable.
#include "AllocationCounter.h"
#include "BraxoBassProcessor.h"

#include <gtest/gtest.h>

namespace
{
void setParameter (BraxoBassProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Every stage engaged, then many blocks of varying length with parameters (the oversampling
// factor among them) changing between blocks: the audio thread must neither allocate nor free.
TEST (BassProcessorAllocations, ProcessBlockNeverAllocates)
{
    BraxoBassProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    const std::pair<const char*, float> engaged[] = {
        { "ampType", 3.0f }, { "input", 0.6f }, { "ampMix", 0.8f }, { "hiCut", 9000.0f }, { "loCut", 40.0f },
        { "low", 4.0f }, { "lowFreq", 90.0f }, { "lowComp", 0.5f }, { "lowMid", -3.0f }, { "lowMidFreq", 500.0f },
        { "lowMidComp", 0.5f }, { "mid", 2.0f }, { "midTone", 1200.0f }, { "bright", 1.0f }, { "compress", 0.6f },
        { "enhance", 0.5f }, { "saturate", 0.5f }, { "satMode", 1.0f }, { "output", -2.0f }, { "limit", 6.0f },
    };
    for (auto [id, value] : engaged)
        setParameter (processor, id, value);

    juce::AudioBuffer<float> storage (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (99);
    const int lengths[] = { 512, 480, 17, 256, 1, 512, 333, 0 };

    long worst = 0;
    int latencyChanges = 0;
    for (int block = 0; block < 480; ++block)
    {
        const int n = lengths[block % 8];
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                storage.setSample (ch, i, 0.8f * (random.nextFloat() * 2.0f - 1.0f));
        juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, n);

        setParameter (processor, "ampType", (float) (block / 7 % 5));
        setParameter (processor, "input", (float) (block % 10) / 10.0f);
        setParameter (processor, "low", (float) (block % 24 - 12));
        setParameter (processor, "lowMidFreq", 150.0f + (float) (block % 11) * 100.0f);
        setParameter (processor, "midTone", 400.0f + (float) (block % 13) * 200.0f);
        setParameter (processor, "bright", (float) (block / 5 % 2));
        setParameter (processor, "enhance", (float) (block % 3) / 2.0f);
        setParameter (processor, "compress", (float) (block % 4) / 3.0f);
        setParameter (processor, "loCut", 20.0f + (float) (block % 9) * 30.0f);
        if (block % 40 == 39)
            setParameter (processor, "oversampling", (float) (block / 40 % 4));

        const int latencyBefore = processor.getLatencySamples();
        const long used = allocation_counter::count ([&] { processor.processBlock (buffer, midi); });
        latencyChanges += processor.getLatencySamples() != latencyBefore ? 1 : 0;
        worst = std::max (worst, used);
        EXPECT_EQ (used, 0) << "block " << block << " of " << n << " samples";
    }

    EXPECT_EQ (worst, 0);
    EXPECT_GE (latencyChanges, 3); // the oversampling switches really happened inside processBlock
}
} // namespace
