/*
 * Runs the shared SaturatedChainModule typed suite on the vocals processor through the
 * VocalsModule traits. It also checks that readSettings copies every parameter into its own field
 * of the settings snapshot.
 */
#include "BraxoVocalsProcessor.h"
#include "SaturatedChainModuleChecks.h" // the one file of vocals_tests that replaces the allocation functions
#include "VocalsPresetTexts.h"

#include <gtest/gtest.h>

namespace
{
// Traits the typed suite reads: the processor and chain types, a parameter set that engages the
// dynamics, the factory preset texts with their parameter names, and the plugin name and state
// type strings.
struct VocalsModule
{
    using Processor = BraxoVocalsProcessor;
    using Chain = bvox::VocalChain;

    // De-esser, Control and Push all working on bright, loud material.
    static inline const chain_module::Settings engaged {
        { "input", 6.0f }, { "high", 6.0f }, { "highMode", 2.0f }, { "deEss", 1.0f }, { "control", 0.8f },
        { "push", 0.8f }, { "pushMode", 2.0f }, { "saturate", 0.6f }, { "satMode", 1.0f }, { "limit", 6.0f },
    };
    static constexpr const auto& presets = vocals_presets::presets;
    static constexpr const auto& presetParameterNames = vocals_presets::parameterNames;
    static constexpr const char* name = "Lumenfold BRAXO VOCALS";
    static constexpr const char* stateType = "BraxoVocals";
    static constexpr const char* otherStateType = "BraxoBass";
};

// The raw-value table reads "hiCut" before "loCut": the snapshot must still put each in its place.
TEST (VocalsProcessor, SnapshotTakesEachParameterInItsField)
{
    BraxoVocalsProcessor processor;
    // Every value differs from the others, so a field filled from the wrong id fails. The switch
    // and mode parameters are given as floats and come back as true and as integers.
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
    // These four are compared within a few units in the last place rather than exactly.
    EXPECT_FLOAT_EQ (s.deEss, 0.25f);
    EXPECT_FLOAT_EQ (s.control, 0.5f);
    EXPECT_FLOAT_EQ (s.push, 0.75f);
    EXPECT_EQ (s.pushMode, 2);
    EXPECT_FLOAT_EQ (s.saturate, 0.125f);
    EXPECT_EQ (s.satMode, 2);
    EXPECT_EQ (s.output, -6.0f);
    EXPECT_EQ (s.limit, 4.0f);
}

using namespace chain_module;
// The using-directive above lets the macro name the suite unqualified.
INSTANTIATE_TYPED_TEST_SUITE_P (Vocals, SaturatedChainModule, VocalsModule);
} // namespace
