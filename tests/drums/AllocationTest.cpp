// Counts heap traffic on the audio path; the counting allocation functions come from the one
// include below and replace the global ones for the whole drums_tests executable.

#include "AllocationCounter.h"
#include "DrumsProcessorFixture.h"
#include "LongBlockChecks.h"
#include "../common/TestSignals.h"

// Many blocks of varying length with parameters moving between them, the oversampling factor
// and the drum included: processBlock never touches the heap.
TEST_F (DrumsProcessorTest, ProcessBlockNeverAllocates)
{
    processor->prepareToPlay (48000.0, 1024);
    juce::AudioBuffer<float> buffer (2, 1024);
    juce::MidiBuffer midi;
    juce::Random random (7);

    const char* moving[] { "drum", "lowCut", "highCut", "mid", "midFreq", "tight", "tightFreq", "smooth",
                           "smoothFreq", "comp", "slam", "drive", "clip", "output", "oversampling", "phase" };
    long count = 0;
    for (int block = 0; block < 600; ++block)
    {
        auto* parameter = processor->apvts.getParameter (moving[block % 16]);
        parameter->setValueNotifyingHost (random.nextFloat());

        const int n = 1 + random.nextInt (1024);
        buffer.setSize (2, n, false, false, true);
        fillNoise (buffer, 0.9f, block);

        count += allocation_counter::count ([&] { processor->processBlock (buffer, midi); });
    }
    EXPECT_EQ (count, 0);

    // The counter itself works.
    std::vector<float>* probe = nullptr;
    EXPECT_GE (allocation_counter::count ([&] { probe = new std::vector<float> (16); }), 1);
    delete probe;
}

// The compressor slammed, the drive and the output at their maximum.
TEST (DrumsProcessorAllocations, LongBlocksAreWorkedInPreparedPieces)
{
    expectLongBlocksAreWorkedInPreparedPieces<BraxoDrumsProcessor> ([] (BraxoDrumsProcessor& processor) {
        for (const auto& [id, value] : { std::pair { "comp", 0.8f }, { "slam", 1.0f }, { "drive", 1.0f }, { "output", 12.0f } })
        {
            auto* parameter = processor.apvts.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
    });
}
