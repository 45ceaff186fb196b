/*
 * Binds the guitars processor into the shared saturated-chain module suite and checks that a
 * settings snapshot reads every parameter into its own field. GuitarsModule hands the typed suite
 * several things through its template parameter: the processor and chain types, a parameter set
 * that engages the dynamics and saturation stages, the preset table with its parameter names, the
 * plugin name and two state type tags.
 */
#include "BraxoGuitarsProcessor.h"
#include "GuitarsPresetTexts.h"
#include "SaturatedChainModuleChecks.h" // the one file of guitars_tests that replaces the allocation functions

#include <gtest/gtest.h>

namespace
{
// Holds only static members and aliases, which the typed suite reads through its template
// parameter.
struct GuitarsModule
{
    using Processor = BraxoGuitarsProcessor;
    using Chain = bgtr::GuitarChain;

    // Chug, de-harsh and the compressor all working on loud material with a lifted low end.
    static inline const chain_module::Settings engaged {
        { "input", 6.0f }, { "low", 9.0f }, { "high", 6.0f }, { "highPres", 1.0f }, { "deHarsh", 1.0f }, { "chug", 1.0f },
        { "compress", 0.8f }, { "saturate", 0.6f }, { "satMode", 2.0f }, { "limit", 6.0f },
    };
    static constexpr const auto& presets = guitars_presets::presets;
    static constexpr const auto& presetParameterNames = guitars_presets::parameterNames;
    static constexpr const char* name = "Lumenfold BRAXO GUITAR";
    static constexpr const char* stateType = "BraxoGuitars";
    static constexpr const char* otherStateType = "BraxoVocals";
};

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
    // 1.2 has no exact float form, so this value and the fractional amounts below are compared
    // within a few ulps rather than exactly.
    EXPECT_FLOAT_EQ (s.mid, 1.2f);
    EXPECT_EQ (s.midTone, 800.0f);
    EXPECT_EQ (s.high, -2.0f);
    EXPECT_TRUE (s.highPres);
    EXPECT_FLOAT_EQ (s.deHarsh, 0.25f);
    EXPECT_FLOAT_EQ (s.chug, 0.5f);
    EXPECT_FLOAT_EQ (s.compress, 0.75f);
    EXPECT_FLOAT_EQ (s.saturate, 0.125f);
    // A raw satMode of 2.0 must come back as choice index 2.
    EXPECT_EQ (s.satMode, 2);
    EXPECT_EQ (s.output, -6.0f);
    EXPECT_EQ (s.limit, 4.0f);

    // Only the two switches change here; set to 0 they must read back false, the other side of the
    // 0.5 rule.
    chain_module::set (processor.apvts, { { "lowShelf", 0.0f }, { "highPres", 0.0f } });
    EXPECT_FALSE (processor.readSettings().lowShelf);
    EXPECT_FALSE (processor.readSettings().highPres);
}

using namespace chain_module;
// Runs every check of the typed suite with GuitarsModule as its module.
INSTANTIATE_TYPED_TEST_SUITE_P (Guitars, SaturatedChainModule, GuitarsModule);
} // namespace
