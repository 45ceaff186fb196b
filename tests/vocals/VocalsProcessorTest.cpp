#include "AllocationCounter.h" // replaces the global allocation functions for vocals_tests
#include "BraxoVocalsProcessor.h"
#include "SaturatedChainModuleChecks.h"
#include "VocalsParameters.h"
#include "VocalsPresetTexts.h"

#include <gtest/gtest.h>

namespace
{
// De-esser, Control and Push all working on bright, loud material.
const chain_module::Settings everySectionEngaged {
    { "input", 6.0f }, { "high", 6.0f }, { "highMode", 2.0f }, { "deEss", 1.0f }, { "control", 0.8f },
    { "push", 0.8f }, { "pushMode", 2.0f }, { "saturate", 0.6f }, { "satMode", 1.0f }, { "limit", 6.0f },
};

TEST (VocalsProcessor, NameBusesAndEditor)
{
    BraxoVocalsProcessor processor;
    EXPECT_EQ (processor.getName(), "Lumenfold BRAXO VOCALS");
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

// The raw-value table reads "hiCut" before "loCut": the snapshot must still put each in its place.
TEST (VocalsProcessor, SnapshotTakesEachParameterInItsField)
{
    BraxoVocalsProcessor processor;
    chain_module::set (processor.apvts, { { "input", -2.5f }, { "loCut", 150.0f }, { "hiCut", 9000.0f }, { "low", 3.0f },
                                          { "lowFreq", 321.0f }, { "lowShelf", 1.0f }, { "mid", -4.0f }, { "midTone", 2500.0f },
                                          { "high", 5.5f }, { "highMode", 1.0f }, { "deEss", 0.25f }, { "control", 0.5f },
                                          { "push", 0.75f }, { "pushMode", 2.0f }, { "saturate", 0.125f }, { "satMode", 2.0f },
                                          { "output", -6.0f }, { "limit", 4.0f } });
    const auto s = processor.readSettings();
    EXPECT_EQ (s.input, -2.5f);
    EXPECT_EQ (s.loCut, 150.0f);
    EXPECT_EQ (s.hiCut, 9000.0f);
    EXPECT_EQ (s.low, 3.0f);
    EXPECT_EQ (s.lowFreq, 321.0f);
    EXPECT_TRUE (s.lowShelf);
    EXPECT_EQ (s.mid, -4.0f);
    EXPECT_EQ (s.midTone, 2500.0f);
    EXPECT_EQ (s.high, 5.5f);
    EXPECT_EQ (s.highMode, 1);
    EXPECT_FLOAT_EQ (s.deEss, 0.25f);
    EXPECT_FLOAT_EQ (s.control, 0.5f);
    EXPECT_FLOAT_EQ (s.push, 0.75f);
    EXPECT_EQ (s.pushMode, 2);
    EXPECT_FLOAT_EQ (s.saturate, 0.125f);
    EXPECT_EQ (s.satMode, 2);
    EXPECT_EQ (s.output, -6.0f);
    EXPECT_EQ (s.limit, 4.0f);
}

TEST (VocalsProcessor, LatencyIsTheLookaheadPlusTheSaturatorOversampler)
{
    chain_module::expectLatencyOfEveryChoice<BraxoVocalsProcessor>();
}

TEST (VocalsProcessor, OversamplingSwitchesWithinTheBlock)
{
    chain_module::expectOversamplingSwitchInsideABlock<BraxoVocalsProcessor>();
}

TEST (VocalsMeters, EachSlotCarriesItsStage)
{
    chain_module::expectMetersCarryEachStage<BraxoVocalsProcessor, bvox::VocalChain> (everySectionEngaged);
}

TEST (VocalsMeters, SlotsHoldTheLargestSinceTheLastTake)
{
    chain_module::expectSlotsHoldTheLargestSinceTheLastTake<BraxoVocalsProcessor>();
}

TEST (VocalsMeters, MonoFeedsBothOutputSlots)
{
    chain_module::expectMonoFeedsBothOutputSlots<BraxoVocalsProcessor>();
}

TEST (VocalsPrograms, EveryPresetReadsBackAsItsTexts)
{
    chain_module::expectPresetsReadBackAsTheirTexts<BraxoVocalsProcessor> (vocals_presets::presets,
                                                                          vocals_presets::parameterNames);
}

// Presets set every parameter in host order but "input" (0) and "oversampling" (18).
TEST (VocalsPrograms, DefaultIsTheLayoutAndEveryLoadIsOneGestureAParameter)
{
    std::vector<int> indices;
    for (int i = 1; i < 18; ++i)
        indices.push_back (i);
    chain_module::expectDefaultPresetAndGestures<BraxoVocalsProcessor> (indices);
}

TEST (VocalsState, BlobOfTheModule)
{
    chain_module::expectStateOfTheModule<BraxoVocalsProcessor> ("BraxoVocals", "BraxoBass");
}

TEST (VocalsProcessor, ProcessBlockNeverAllocates)
{
    chain_module::expectProcessBlockNeverAllocates<BraxoVocalsProcessor> (everySectionEngaged, [] (auto&& work) {
        return allocation_counter::count (work);
    });
}
} // namespace
