#include "AllocationCounter.h" // replaces the global allocation functions for guitars_tests
#include "BraxoGuitarsProcessor.h"
#include "GuitarsParameters.h"
#include "GuitarsPresetTexts.h"
#include "SaturatedChainModuleChecks.h"

#include <gtest/gtest.h>

namespace
{
// Chug, de-harsh and the compressor all working on loud material with a lifted low end.
const chain_module::Settings everySectionEngaged {
    { "input", 6.0f }, { "low", 9.0f }, { "high", 6.0f }, { "highPres", 1.0f }, { "deHarsh", 1.0f }, { "chug", 1.0f },
    { "compress", 0.8f }, { "saturate", 0.6f }, { "satMode", 2.0f }, { "limit", 6.0f },
};

TEST (GuitarsProcessor, NameBusesAndEditor)
{
    BraxoGuitarsProcessor processor;
    EXPECT_EQ (processor.getName(), "Lumenfold BRAXO GUITAR");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (editor, nullptr);
}

// The switches read true only above 0.5; the choice index is the raw value truncated.
TEST (GuitarsProcessor, SnapshotTakesEachParameterInItsField)
{
    BraxoGuitarsProcessor processor;
    chain_module::set (processor.apvts, { { "input", 2.5f }, { "hiCut", 12000.0f }, { "loCut", 95.0f }, { "low", -3.0f },
                                          { "lowFreq", 180.0f }, { "lowShelf", 1.0f }, { "mid", 1.2f }, { "midTone", 800.0f },
                                          { "high", -2.0f }, { "highPres", 1.0f }, { "deHarsh", 0.25f }, { "chug", 0.5f },
                                          { "compress", 0.75f }, { "saturate", 0.125f }, { "satMode", 2.0f },
                                          { "output", -6.0f }, { "limit", 4.0f } });
    const auto s = processor.readSettings();
    EXPECT_EQ (s.input, 2.5f);
    EXPECT_EQ (s.hiCut, 12000.0f);
    EXPECT_EQ (s.loCut, 95.0f);
    EXPECT_EQ (s.low, -3.0f);
    EXPECT_EQ (s.lowFreq, 180.0f);
    EXPECT_TRUE (s.lowShelf);
    EXPECT_FLOAT_EQ (s.mid, 1.2f);
    EXPECT_EQ (s.midTone, 800.0f);
    EXPECT_EQ (s.high, -2.0f);
    EXPECT_TRUE (s.highPres);
    EXPECT_FLOAT_EQ (s.deHarsh, 0.25f);
    EXPECT_FLOAT_EQ (s.chug, 0.5f);
    EXPECT_FLOAT_EQ (s.compress, 0.75f);
    EXPECT_FLOAT_EQ (s.saturate, 0.125f);
    EXPECT_EQ (s.satMode, 2);
    EXPECT_EQ (s.output, -6.0f);
    EXPECT_EQ (s.limit, 4.0f);

    chain_module::set (processor.apvts, { { "lowShelf", 0.0f }, { "highPres", 0.0f } });
    EXPECT_FALSE (processor.readSettings().lowShelf);
    EXPECT_FALSE (processor.readSettings().highPres);
}

TEST (GuitarsProcessor, LatencyIsTheLookaheadPlusTheSaturatorOversampler)
{
    chain_module::expectLatencyOfEveryChoice<BraxoGuitarsProcessor>();
}

TEST (GuitarsProcessor, OversamplingSwitchesWithinTheBlock)
{
    chain_module::expectOversamplingSwitchInsideABlock<BraxoGuitarsProcessor>();
}

TEST (GuitarsMeters, EachSlotCarriesItsStage)
{
    chain_module::expectMetersCarryEachStage<BraxoGuitarsProcessor, bgtr::GuitarChain> (everySectionEngaged);
}

TEST (GuitarsMeters, SlotsHoldTheLargestSinceTheLastTake)
{
    chain_module::expectSlotsHoldTheLargestSinceTheLastTake<BraxoGuitarsProcessor>();
}

TEST (GuitarsMeters, MonoFeedsBothOutputSlots)
{
    chain_module::expectMonoFeedsBothOutputSlots<BraxoGuitarsProcessor>();
}

TEST (GuitarsPrograms, EveryPresetReadsBackAsItsTexts)
{
    chain_module::expectPresetsReadBackAsTheirTexts<BraxoGuitarsProcessor> (guitars_presets::presets,
                                                                           guitars_presets::parameterNames);
}

// Presets set every parameter in host order but "input" (0) and "oversampling" (17).
TEST (GuitarsPrograms, DefaultIsTheLayoutAndEveryLoadIsOneGestureAParameter)
{
    std::vector<int> indices;
    for (int i = 1; i < 17; ++i)
        indices.push_back (i);
    chain_module::expectDefaultPresetAndGestures<BraxoGuitarsProcessor> (indices);
}

TEST (GuitarsState, BlobOfTheModule)
{
    chain_module::expectStateOfTheModule<BraxoGuitarsProcessor> ("BraxoGuitars", "BraxoVocals");
}

TEST (GuitarsProcessor, ProcessBlockNeverAllocates)
{
    chain_module::expectProcessBlockNeverAllocates<BraxoGuitarsProcessor> (everySectionEngaged, [] (auto&& work) {
        return allocation_counter::count (work);
    });
}
} // namespace
