#pragma once

// Brings the counting allocation functions (AllocationCounter.h), which replace the global ones:
// include it in one file per test executable.

#include "AllocationCounter.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// Many blocks of varying length (512 down to 0 samples of noise) through a prepared processor,
// with `moveParameters (block, random)` changing parameters before each block and the
// "oversampling" choice stepping every 40 blocks: the audio thread neither allocates nor frees.
// `random` is the generator the noise also comes from.
template <typename Processor, typename MoveParameters>
void expectProcessBlockNeverAllocates (Processor& processor, MoveParameters&& moveParameters)
{
    juce::AudioBuffer<float> storage (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (99);
    const int lengths[] = { 512, 480, 17, 256, 1, 512, 333, 0 };
    auto* oversampling = processor.apvts.getParameter ("oversampling");
    ASSERT_NE (oversampling, nullptr);

    long total = 0;
    int latencyChanges = 0;
    for (int block = 0; block < 480; ++block)
    {
        const int n = lengths[block % 8];
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                storage.setSample (ch, i, 0.8f * (random.nextFloat() * 2.0f - 1.0f));
        juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, n);

        moveParameters (block, random);
        if (block % 40 == 39)
            oversampling->setValueNotifyingHost (oversampling->convertTo0to1 ((float) (block / 40 % 4)));

        const int latencyBefore = processor.getLatencySamples();
        const long used = allocation_counter::count ([&] { processor.processBlock (buffer, midi); });
        latencyChanges += processor.getLatencySamples() != latencyBefore ? 1 : 0;
        total += used;
        EXPECT_EQ (used, 0) << "block " << block << " of " << n << " samples";
    }
    EXPECT_EQ (total, 0);
    EXPECT_GE (latencyChanges, 3) << "the oversampling switches really happened inside processBlock";
}
