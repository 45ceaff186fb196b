// Counts heap traffic on the audio path; the counting allocation functions come from the one
// include below and replace the global ones for the whole bass_tests executable.
#include "ProcessBlockAllocations.h"
#include "LongBlockChecks.h"
#include "BraxoBassProcessor.h"
#include "ProgramChecks.h"

#include <gtest/gtest.h>

namespace
{
const program_checks::Values everyStageEngaged {
    { "ampType", 3.0f }, { "input", 0.6f }, { "ampMix", 0.8f }, { "hiCut", 9000.0f }, { "loCut", 40.0f },
    { "low", 4.0f }, { "lowFreq", 90.0f }, { "lowComp", 0.5f }, { "lowMid", -3.0f }, { "lowMidFreq", 500.0f },
    { "lowMidComp", 0.5f }, { "mid", 2.0f }, { "midTone", 1200.0f }, { "bright", 1.0f }, { "compress", 0.6f },
    { "enhance", 0.5f }, { "saturate", 0.5f }, { "satMode", 1.0f }, { "output", -2.0f }, { "limit", 6.0f },
};

// Every stage engaged, then the amp, EQ, dynamics and cut settings (and the oversampling factor)
// changing between blocks.
TEST (BassProcessorAllocations, ProcessBlockNeverAllocates)
{
    BraxoBassProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    program_checks::set (processor.apvts, everyStageEngaged);

    expectProcessBlockNeverAllocates (processor, [&] (int block, juce::Random&) {
        program_checks::set (processor.apvts, {
            { "ampType", (float) (block / 7 % 5) },
            { "input", (float) (block % 10) / 10.0f },
            { "low", (float) (block % 24 - 12) },
            { "lowMidFreq", 150.0f + (float) (block % 11) * 100.0f },
            { "midTone", 400.0f + (float) (block % 13) * 200.0f },
            { "bright", (float) (block / 5 % 2) },
            { "enhance", (float) (block % 3) / 2.0f },
            { "compress", (float) (block % 4) / 3.0f },
            { "loCut", 20.0f + (float) (block % 9) * 30.0f },
        });
    });
}

// Every stage engaged, the amp, the saturator and the output at their maximum.
TEST (BassProcessorAllocations, LongBlocksAreWorkedInPreparedPieces)
{
    expectLongBlocksAreWorkedInPreparedPieces<BraxoBassProcessor> ([] (BraxoBassProcessor& processor) {
        program_checks::set (processor.apvts, everyStageEngaged);
        program_checks::set (processor.apvts, { { "input", 1.0f }, { "ampMix", 1.0f }, { "saturate", 1.0f }, { "output", 12.0f } });
    });
}
} // namespace
